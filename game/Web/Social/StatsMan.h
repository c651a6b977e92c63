#pragma once
// A diagnostic panel: three labels showing the stored "playername", "fbid" and "level".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ink {
class TextLabel;
}

namespace game {

class StatsMan final : public ink::Component
{
    INK_COMPONENT(StatsMan)
  public:
    static constexpr std::size_t kChars = 40;

    ink::Ref<ink::TextLabel> lname;
    ink::Ref<ink::TextLabel> lfbid;
    ink::Ref<ink::TextLabel> llvl;

    void Update() override;
};

}  // namespace game
