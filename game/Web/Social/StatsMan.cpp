/*
 * Copies three stored diagnostic preferences into their labels on each Update, cutting the two
 * texts to kChars characters and skipping a label that is not set.
 */
#include "game/Web/Social/StatsMan.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/PrefKeys.h"
#include "game/Web/Social/WebText.h"

namespace game {

void StatsMan::Update()
{
    const auto& prefs = Prefs();
    if (lname) lname->text = LabelText(prefs.GetString(PrefKeys::DiagnosticPlayerName), kChars);
    if (lfbid) lfbid->text = LabelText(prefs.GetString(PrefKeys::DiagnosticFBID), kChars);
    if (llvl) llvl->text = std::to_string(prefs.GetInt(PrefKeys::DiagnosticLevel));
}

}  // namespace game
