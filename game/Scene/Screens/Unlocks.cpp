// The unlock screen: slides in over everything after a first 3-star finish that unlocked freestyle
// designs, types "UNLOCKED", shows how many and presents the designs one after another.
#include <algorithm>

#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

// The pictures' row is drawn larger than its own units: a slide of 250 units to the left puts the
// design that was shown beside the next one, inside the card.
constexpr float kRowScale = 1.36f;
constexpr float kPictureBox = 300 / kRowScale;
// Pictures still to come wait off the right edge of the screen.
constexpr float kWaitingPictureX = 1300;

}  // namespace

void BuildUnlocksScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::Ref<GameManager> gmRef = &gm;

    // The dim cover stays put (kept in a texture, it then costs one copy a frame); the card
    // slides in over it.
    ink::Image& cover =
        Panel(scene, "UnlocksCover", *refs.canvas, {0, 0}, ink::Runtime::kCanvasReference, kDim);
    ink::SpanScreen(cover.gameObject());
    cover.gameObject().AddComponent<ink::InputBlocker>();
    cover.gameObject().SetActive(false);
    gm.UnlocksCover = &cover.gameObject();
    // The screen rests at local x = kUnlockScreenRestX: its anchor puts that in the middle.
    ink::SceneObject& anchor =
        Element(scene, "UnlocksAnchor", *refs.canvas, {-GameManager::kUnlockScreenRestX, 0}, {0, 0});
    ink::SceneObject& screen = Element(scene, "UnlocksScreen", anchor, {GameManager::kUnlockScreenWaitX, 0},
                                       ink::Runtime::kCanvasReference);
    ink::Image& card = Card(scene, "Card", screen, {0, 0}, {960, 1180}, kPaper, 56);
    ink::SceneObject& cardObj = card.gameObject();
    Card(scene, "Band", cardObj, {0, 470}, {960, 240}, kTeal, 56);
    gm.UnlockedText =
        &Label(scene, "UnlockedText", cardObj, {0, 480}, {900, 130}, "", kTitleType, kWhite, true);
    Label(scene, "Subtitle", cardObj, {0, 300}, {880, 70}, "New designs to colour in freestyle", kBodyType,
          kMuted);

    ink::SceneObject& loc = Element(scene, "UnlockedTattooLoc", cardObj, {0, 20}, {900, 440});
    Panel(scene, "Spot", loc, {0, 0}, {420, 420}, kGold, true).color.a = 0.25f;
    ink::SceneObject& row = Element(scene, "Row", loc, {0, 0}, {900 / kRowScale, 440 / kRowScale});
    row.transform().SetLocalScale({kRowScale, kRowScale, 1});
    // As many slots as one level unlocks at most.
    int slots = 1;
    for (int n : content.unlocksNumber) slots = std::max(slots, n);
    slots = std::min(slots, kCategoryCount * kDesignsPerCategory);
    const ArtPtr first = content.designs.empty() ? nullptr : content.designs.begin()->second;
    for (int i = 0; i < slots; ++i) {
        ink::VectorImage& picture =
            Picture(scene, "Unlocked" + std::to_string(i), row, {i == 0 ? 0 : kWaitingPictureX, 0},
                    {kPictureBox, kPictureBox}, first);
        picture.gameObject().SetActive(false);
        sm.TattooUnlockHolder.push_back(&picture);
    }
    loc.SetActive(false);
    gm.UnlockedTattooLoc = &loc;

    gm.UnlockedCount =
        &Label(scene, "UnlockedCount", cardObj, {0, -290}, {880, 100}, "", kHeadingType, kInk, true);
    gm.UnlockedCount->gameObject().SetActive(false);
    TextButton(scene, "CloseButton", cardObj, {0, -450}, {560, 150}, "GREAT!", Style::Primary,
               [gmRef] { gmRef->CloseUnlockScreen(); });

    // The designs in unlock order: category 1 first, four per category.
    for (int c = 0; c < kCategoryCount; ++c)
        for (int t = 0; t < kDesignsPerCategory; ++t) {
            auto it = content.designs.find(TattooKey(CategoryCode(c), t));
            sm.TattoosToUnlock.push_back(it != content.designs.end() ? it->second : nullptr);
        }

    screen.SetActive(false);
    gm.UnlocksScreen = &screen;
}

}  // namespace game
