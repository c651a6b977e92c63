#pragma once
// Where a passing notice (the toast, the save notice) stands: at its own place, unless a dialogue's
// card is there; then just above that card, or just below it, whichever is nearer its place and
// keeps it on the screen and off every other card shown. A notice never covers what a dialogue
// says. Canvas units, origin at the centre.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// `home` is the notice's own place (the centre of its rectangle, as its builder put it); the
// notice is moved to the place found. `extent` is the whole screen in canvas units.
void PlaceNoticeClearOfCards(ink::SceneObject& notice, ink::Vec2 home,
                             const std::vector<ink::Ref<ink::SceneObject>>& cards, ink::Vec2 extent);

}  // namespace game
