#include "game/Scripts/Handlers/StarTotalHandler.h"

#include <algorithm>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

void StarTotalHandler::OnEnable()
{
    // A damaged negative total counts as none, as the categories read it.
    if (TotalText) TotalText->text = std::to_string(std::max(0, Prefs().GetInt(PrefKeys::TotalStars)));
}

}  // namespace game
