// The freestyle category screen: the heading with the way back and the player's stars, a page of
// five category cards (picture, name, the stars that open a closed one, the badge of a category
// never opened), the page arrows and dots, and the tip that stars open more categories.
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Handlers/StarTotalHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using namespace kit;

namespace {

constexpr ink::Vec2 kCardSize{960, 220};
constexpr float kCardStep = 244;
constexpr float kFirstCardY = 500;
// The page rests at x = 9 (where the page slide brings it back); the cards are centred.
constexpr float kPageRestX = 9;

CategoryHandler& BuildCategoryCard(ink::Scene& scene, const SceneContent& content, ink::SceneObject& page,
                                   ink::SceneObject& badges, int i)
{
    const float y = kFirstCardY - kCardStep * i;
    ink::Image& face =
        Card(scene, "FSCategory" + std::to_string(i), page, {-kPageRestX, y}, kCardSize, kWhite, 40);
    ink::SceneObject& card = face.gameObject();
    auto& handler = card.AddComponent<CategoryHandler>();
    handler.LockedBG = &face;

    // The pictures share one size: the card is fitted to the first one and shows each in turn.
    const ArtPtr first = content.categoryArt.empty() ? nullptr : content.categoryArt.front();
    handler.CategorySelection = &Picture(scene, "Picture", card, {-360, 0}, {184, 184}, first);

    // The name keeps left of the closed pill (x 188 on): a long one is drawn smaller.
    ink::TextLabel& name = Label(scene, "Name", card, {-10, 34}, {380, 80}, "", 56, kInk, true);
    name.alignment = ink::HAlign::Left;
    handler.CategoryName = &name;
    Label(scene, "Designs", card, {-10, -40}, {380, 56}, std::to_string(kDesignsPerCategory) + " designs",
          kCaptionType, kInk)
        .alignment = ink::HAlign::Left;

    // Closed: a dark pill with the padlock and the stars that open it.
    ink::Image& area = Card(scene, "UnlockedArea", card, {318, 0}, {260, 150}, kPanel, 44);
    ink::SceneObject& lock =
        Picture(scene, "Lock", area.gameObject(), {-72, 0}, {88, 88}, Icon(content, "lock")).gameObject();
    Picture(scene, "Star", area.gameObject(), {8, 0}, {60, 60}, Icon(content, "star"));
    ink::TextLabel& stars = Label(scene, "Stars", area.gameObject(), {78, 0}, {90, 90}, "", 52, kGold, true);
    handler.UnlockedArea = &area.gameObject();
    handler.Lock = &lock;
    handler.CategoryUnlockText = &stars;
    area.gameObject().SetActive(false);

    // The badge of a category never opened pulses in the card's corner, above the card (inside
    // its edge even at the pulse's largest).
    ink::Image& badge =
        Card(scene, "NewIndicator" + std::to_string(i), badges,
             {-kPageRestX + kCardSize.x * 0.5f - 90, y + kCardSize.y * 0.5f - 43}, {150, 70}, kGold, 35);
    Label(scene, "Text", badge.gameObject(), {0, 0}, {140, 60}, "NEW", kCaptionType, kInk, true);
    badge.gameObject().AddComponent<NewIndicatorAnimHandler>();
    badge.gameObject().SetActive(false);
    handler.NewIndicator = &badge.gameObject();

    PressableRim(scene, card, 40, 4);
    ink::Ref<CategoryHandler> h = &handler;
    handler.CategoryButton = &ButtonOn(card, [h] { h->SendCategory_FS(); });
    return handler;
}

}  // namespace

void BuildFreestyleCategoryScreen(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::Ref<ScreenManager> smRef = &sm;
    ink::SceneObject& screen = FullScreen(scene, "FreeStyleCScreen", *refs.canvas);

    // Back from the categories to the title; from a category's designs, or from colouring one, to
    // the categories.
    Anchor(
        IconButton(scene, "BackButton", screen, {-440, 860}, 130, Icon(content, "back"),
                   [smRef] {
                       if (ScreenManager::CurrentScreen == ScreenManager::ScreenID::FreestyleCategoryScreen)
                           smRef->OnBackToTitleScreenFromFS();
                       else
                           smRef->OnFSCategoryClick();
                   }),
        kTopLeft);
    // The heading reads "FREESTYLE *12": the player's stars follow it, in the pill a closed category
    // asks for its stars with, between the way back and the list bar's settings button.
    Anchor(
        Label(scene, "Heading", screen, {-116, 860}, {460, 110}, "FREESTYLE", kTitleType * 0.76f, kInk, true),
        kTop);
    ink::Image& stars = Anchor(Card(scene, "TotalStars", screen, {236, 860}, {210, 110}, kPanel, 44), kTop);
    Picture(scene, "Star", stars.gameObject(), {-52, 0}, {60, 60}, Icon(content, "star"));
    auto& total = stars.gameObject().AddComponent<StarTotalHandler>();
    total.TotalText = &Label(scene, "Total", stars.gameObject(), {36, 0}, {110, 100}, "0", 52, kGold, true);

    ink::SceneObject& grid = FullScreen(scene, "FSCategoryGrid", screen);
    ink::SceneObject& page = Element(scene, "FreeStyleCategoryGrid", grid, {kPageRestX, 0}, {1080, 1300});
    // The badges' layer draws above every card: made first, moved behind the cards' turn after.
    ink::SceneObject& badges = Element(scene, "NewIndicatorHolders", page, {0, 0}, {0, 0});
    for (int i = 0; i < GameManager::kFSCategoriesPerPage; ++i)
        gm.FreeStyleCategories.push_back(&BuildCategoryCard(scene, content, page, badges, i));
    badges.SetSiblingIndex(page.childCount() - 1);
    gm.FreeStyleCategoryGrid = &page;
    gm.NewIndicatorHolders = &badges;

    ink::TextLabel& tip = Anchor(Label(scene, "NewIndicatorFSHolder", grid, {0, -690}, {1000, 60},
                                       "Stars from your clients open more categories", kCaptionType, kMuted),
                                 kBottom);
    tip.gameObject().SetActive(false);
    sm.NewIndicatorFSHolder = &tip.gameObject();

    ink::Ref<GameManager> gmRef = &gm;
    gm.FSLeftTap = &Anchor(IconButton(scene, "FSLeftTap", grid, {-330, -850}, 140,
                                      Icon(content, "arrow-left"), [gmRef] { gmRef->OnFSLeftTap(); }),
                           kBottom);
    gm.FSLeftTap->SetActive(false);
    gm.FSRightTap = &Anchor(IconButton(scene, "FSRightTap", grid, {330, -850}, 140,
                                       Icon(content, "arrow-right"), [gmRef] { gmRef->OnFSRightTap(); }),
                            kBottom);
    ink::Image& dots = Anchor(Card(scene, "PageDots", grid, {0, -850}, {180, 84}, kPanel, 42), kBottom);
    for (int d = 0; d < 2; ++d) {
        ink::Image& dot = Panel(scene, "Dot" + std::to_string(d), dots.gameObject(), {-32.0f + 64.0f * d, 0},
                                {30, 30}, d == 0 ? kPageDot : kWhite, true);
        if (d == 0) dot.transform().SetLocalScale({1.4f, 1.4f, 1});
        gm.FSCategoryScreenDots.push_back(&dot);
    }

    sm.FSCategoryGrid = &grid;
    sm.FreeStyleCScreen = &screen;
    screen.SetActive(false);
}

}  // namespace game
