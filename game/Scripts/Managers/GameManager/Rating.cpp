// Stars for a finished colouring, the built-in reference colourings and the reference copy.
#include "game/Content/ReferenceTable.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/GameRules.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

namespace {

// Loading, the coverage check and the rating all build their key here from the current selection,
// so the selection must not change between preparing a reference and rating against it.
std::string CurrentTattooKey(const GameManager& gm)
{
    return TattooKey(CategoryCode(gm.SelectedCategory), gm.SelectedTattooIndex);
}

}  // namespace

// Copies one table row into the preferences under the design's key. A design without a row gets
// two empty strings, which overwrite whatever an earlier load stored there.
void GameManager::LoadReferenceTattoo(const std::string& value)
{
    auto& prefs = Prefs();
    const auto& table = ReferenceTable();
    auto it = table.find(value);
    ink::PreferenceStore::Batch batch(prefs);  // the colours and their names, one reference
    prefs.SetString(value + PrefKeys::ReferenceHexSuffix, it != table.end() ? it->second.hex : "");
    prefs.SetString(value + PrefKeys::ReferenceNamesSuffix, it != table.end() ? it->second.names : "");
}

// Answers from the table itself, not from the stored copy, and counts against
// CurrentTattooTotalParts, so the design must be set up first. Surplus entries do no harm; one too
// few in either list makes the reference unusable.
bool GameManager::ReferenceCoversDesign(const std::string& tattooKey) const
{
    const auto& table = ReferenceTable();
    auto it = table.find(tattooKey);
    if (it == table.end()) return false;
    // A list of N entries each followed by a space splits into N + 1 items; the irregular row
    // without a trailing space splits into N. Either way N entries are needed.
    const auto hex = SplitAtSpaces(it->second.hex);
    const auto names = SplitAtSpaces(it->second.names);
    // "A B " splits into 3 items and loses one for the trailing space, "A B" splits into 2 and
    // loses none: both hold 2 entries.
    auto entries = [](const std::vector<std::string>& items, const std::string& text) {
        return static_cast<int>(items.size()) - (!text.empty() && text.back() == ' ' ? 1 : 0);
    };
    return entries(hex, it->second.hex) >= CurrentTattooTotalParts &&
           entries(names, it->second.names) >= CurrentTattooTotalParts;
}

// Builds a hidden, coloured twin of the current design. OnPress and OnExitPress swap the two on
// screen, and RetrieveStarsForTattoo later reads the colour families set on the twin's parts.
void GameManager::PrepareReferenceTattoo()
{
    const std::string k = CurrentTattooKey(*this);
    LoadReferenceTattoo(k);
    auto& prefs = Prefs();
    if (prefs.GetString(PrefKeys::ReferenceLesson) != "Taught" && SunrayRotateBehindRB)
        SunrayRotateBehindRB->SetActive(true);
    const std::string hexList = prefs.GetString(k + PrefKeys::ReferenceHexSuffix);
    const std::string nameList = prefs.GetString(k + PrefKeys::ReferenceNamesSuffix);

    // The twin shares the design's parent and takes over its local placement, so swapping them
    // shows no jump.
    ink::SceneObject& copy =
        scene().Instantiate(CurrentTattoo->gameObject(), &CurrentTattooParent->gameObject(), false);
    copy.transform().SetLocalPosition(CurrentTattoo->localPosition());
    copy.transform().SetLocalRotation(CurrentTattoo->localRotation());
    copy.transform().SetLocalScale(CurrentTattoo->localScale());
    ReferenceTattoo = &copy.transform();

    const auto hex = SplitAtSpaces(hexList);
    const std::vector<std::string> names =
        nameList.empty() ? std::vector<std::string>{} : SplitAtSpaces(nameList);
    // A short reference is still built and coloured as far as its lists reach; only the rating
    // turns away from it.
    if (!ReferenceCoversDesign(k))
        ink::Log::Info("reference colouring for " + k + " does not cover its " +
                       std::to_string(CurrentTattooTotalParts) +
                       " parts; the job is rated by the client's colours");
    for (int i = 0; i < CurrentTattooTotalParts && i < copy.childCount(); ++i) {
        ink::SceneObject& part = copy.GetChild(i);
        // Without colliders the twin's parts cannot be hit in place of the design's own.
        for (auto* collider : part.GetComponents<ink::Collider>()) scene().Destroy(*collider);
        auto* renderer = part.GetComponent<ink::Renderer>();
        if (renderer && i < static_cast<int>(hex.size())) {
            const std::string& entry = hex[i];
            // "000000" marks a part left uncoloured, so a reference cannot ask for pure black.
            renderer->SetColor(ink::Material::kMainColor,
                               entry == "000000" ? transColor : ToColor(HexToColor(entry)));
        }
        // These families are what the rating compares. In the tutorial, or past the end of the
        // names, the handler is left as it is.
        if (!ScreenManager::IsTutorial && i < static_cast<int>(names.size())) {
            if (auto* handler = part.GetComponent<ColorPartHandler>()) {
                handler->AppliedMajorShade = FindColorMajorShade(std::string(FamilyOfColorName(names[i])));
                handler->MyColorSyntax = names[i];
            }
        }
    }
    copy.SetActive(false);

    if (ReferenceButton) {
        auto& tweens = runtime().tweens();
        // The pulse loops without end, so a repeated preparation must stop the previous one before
        // starting its own.
        tweens.Kill("refbutton");
        tweens.Scale(*ReferenceButton, {1.1f, 1.1f, 1}, 0.5f)
            .SetLocal(true)
            .SetLoops(-1, ink::LoopType::PingPong)
            .SetId("refbutton");
    }
}

// Needs PrepareReferenceTattoo to have run, since the twin is used unchecked. The first press
// while the sunray shows also stores the lesson as taught, which keeps later preparations from
// showing it again.
void GameManager::OnPress()
{
    if (SunrayRotateBehindRB && SunrayRotateBehindRB->activeSelf()) {
        Prefs().SetString(PrefKeys::ReferenceLesson, "Taught");
        SunrayRotateBehindRB->SetActive(false);
    }
    ReferenceTattoo->gameObject().SetActive(true);
    CurrentTattoo->gameObject().SetActive(false);
}

void GameManager::OnExitPress()
{
    CurrentTattoo->gameObject().SetActive(true);
    ReferenceTattoo->gameObject().SetActive(false);
}

// Counts how many requested families appear on at least one part, wherever that is: with three
// requested and two of them used, the score is taken from 2 of 3. The current client must be in
// Levels, because an index of -1 is out of range for at().
int GameManager::RateOrdinaryClient() const
{
    const std::vector<MajorShades>& requested = Levels.at(FindClientIndex()).MyShade;
    int found = 0;
    for (MajorShades family : requested) {
        for (const auto& handler : CurrentTattooPartColorHandler) {
            if (handler->AppliedMajorShade == family) {
                ++found;
                // One part is enough; a family painted on five parts still counts once.
                break;
            }
        }
    }
    return StarsFromScore(OrdinaryClientScore(found, static_cast<int>(requested.size())));
}

// Rates against the twin when it is usable and by the client's requested families otherwise, then
// sets the comment text and logs the result.
int GameManager::RetrieveStarsForTattoo()
{
    if (auto* outline = BodyPartObject().GetComponent<ink::PolygonCollider>()) outline->SetEnabled(true);

    int stars = 0;
    const std::string key = CurrentTattooKey(*this);
    const bool referenceUsable = IsReferenceGame && ReferenceTattoo && ReferenceCoversDesign(key);
    if (IsReferenceGame && !referenceUsable)
        ink::Log::Info("reference game on " + key +
                       " has no usable reference colouring; rated by the client's colours");

    if (!referenceUsable) {
        stars = RateOrdinaryClient();
    } else {
        ink::SceneObject& reference = ReferenceTattoo->gameObject();
        int total = 0, matches = 0;
        for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i) {
            const ColorPartHandler& mine = *CurrentTattooPartColorHandler[i];
            // Parts that cannot be coloured count on neither side: of 10 parts with 2 such, 6
            // matches give 6 of 8.
            if (!mine.IsColorable) continue;
            ++total;
            // Child i of the twin belongs to handler i of the design, so both must keep the same
            // part order.
            auto* theirs = reference.GetChild(i).GetComponent<ColorPartHandler>();
            // Families are compared, not exact colours, so another shade of the same family
            // matches. A part without a handler stays in the total as a miss.
            if (theirs && theirs->AppliedMajorShade == mine.AppliedMajorShade) ++matches;
        }
        stars = StarsFromScore(ReferenceClientScore(matches, total));
    }

    if (SM && SM->TattooComments)
        SM->TattooComments->text = stars == 3 ? "Excellent Job!" : "Use the colors the client requested";
    // Any other result, such as zero stars, logs no event.
    if (AM) {
        if (stars == 3) AM->LogEvent(GameEvents::Level3Stars);
        if (stars == 2) AM->LogEvent(GameEvents::Level2Stars);
        if (stars == 1) AM->LogEvent(GameEvents::Level1Stars);
    }
    return stars;
}

}  // namespace game
