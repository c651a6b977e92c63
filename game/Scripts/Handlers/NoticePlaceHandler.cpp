/*
 * Hands the notice, its home position and the dialogue cards to the placement routine on every
 * late update.
 */
#include "game/Scripts/Handlers/NoticePlaceHandler.h"

#include "engine/core/Runtime.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/NoticePlace.h"

namespace game {

void NoticePlaceHandler::Place()
{
    if (!SM) return;
    PlaceNoticeClearOfCards(gameObject(), Home, SM->DialogueCards, runtime().CanvasExtent());
}

}  // namespace game
