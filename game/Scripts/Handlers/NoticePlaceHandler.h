#pragma once
// On a passing notice (the toast, the save notice): keeps it clear of every dialogue's card while
// it shows, moving it above or below a card that opens under it (game/Scripts/NoticePlace.h), and
// back to its own place once nothing is in the way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class ScreenManager;

class NoticePlaceHandler final : public ink::Component
{
    INK_COMPONENT(NoticePlaceHandler)
  public:
    ink::Ref<ScreenManager> SM;  // its DialogueCards are what the notice keeps clear of
    ink::Vec2 Home{0, 0};        // the notice's own place, canvas units

    void LateUpdate() override { Place(); }
    // Puts the notice where it shows now: at Home, or beside the card in its way.
    void Place();
};

}  // namespace game
