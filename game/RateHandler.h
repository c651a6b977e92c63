#pragma once
// The rate prompt's three answers: rate now (the store's page for this game opens through the
// platform's address handler), later (the count toward the next prompt starts again) and never.
// "Rated" and "Never" are final: the prompt never becomes due again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ink {
class PreferenceStore;
}

namespace game {

class RateHandler final : public ink::Component
{
    INK_COMPONENT(RateHandler)
  public:
    static constexpr const char* kStorePagePath = "/store/apps/details?id=";

    ink::Ref<ink::SceneObject> RateMyApp;
    // Scene data: the store's web address (https).
    std::string StoreAddress;

    // Opens the store page; "Rated" is kept only when the platform took the address.
    void Rate();
    void Later();
    void Never();
    void TurnOffGO();

    // The store page of this application; empty when the address is not https.
    std::string StorePageUrl() const;

    // Whether a stored "RemindRate" answer is final (the progression stops counting).
    static bool IsFinalAnswer(const std::string& remindRate);
    // The progression's rate reminder step: unless the answer is final, the fifth counted step
    // makes the prompt due ("ShowRate"; the count stays), earlier ones count up.
    static void CountProgressStep(ink::PreferenceStore& prefs);
};

}  // namespace game
