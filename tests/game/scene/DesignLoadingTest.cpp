// Design loading, the client list, completion, and the part-collider switches.
#include <gtest/gtest.h>

#include "engine/svg/Svg.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/Mappers/TattooMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

// Passed to MakeContent as its part-count callback. Both arguments are ignored, so every design it
// is asked about gets ten parts, where the default content gives the first client's design twenty.
int TenParts(int, int)
{
    return 10;
}

// Writes the colour straight into the part's renderer, past the touch and the part's
// ColorPartHandler. Nothing asks for completion on this path, so a test that uses it must call
// OnColorApplied itself before it reads IsColorComplete. A part index out of range throws from
// at().
void ColourPart(GameManager& gm, int i, ink::Color c = {1, 0, 0, 1})
{
    gm.CurrentTattooPartsRenderer.at(i)->SetColor("_Color", c);
}

}  // namespace

// The part lists are parallel: index i in the objects, colliders, renderers and colour handlers
// means child i of the design. CurrentTattooExterior is the exception, since it is packed and its
// index says nothing about the child's position.
TEST(DesignLoading, PartsAreGatheredByIndexWithExteriorPartsPacked)
{
    GameHarness game(MakeContent());
    game.OpenClient(1);
    GameManager& gm = game.gm();
    ink::Transform& design = *gm.CurrentTattoo;
    ASSERT_EQ(gm.CurrentTattooTotalParts, 20);
    ASSERT_EQ(design.childCount(), 20);
    ASSERT_EQ(gm.CurrentTattooParts.size(), 20u);
    std::vector<int> exterior;
    for (int i = 0; i < 20; ++i) {
        ink::SceneObject& child = design.GetChild(i).gameObject();
        EXPECT_EQ(gm.CurrentTattooParts[i].get(), &child);
        EXPECT_EQ(gm.CurrentTattooPartsCollider[i].get(), child.GetComponent<ink::PolygonCollider>());
        EXPECT_EQ(gm.CurrentTattooPartsRenderer[i].get(), child.GetComponent<ink::Renderer>());
        EXPECT_EQ(gm.CurrentTattooPartColorHandler[i].get(), child.GetComponent<ColorPartHandler>());
        if (child.GetComponent<ColorPartHandler>()->IsExterior) exterior.push_back(i);
    }
    ASSERT_EQ(gm.ExteriorPartsCount, static_cast<int>(exterior.size()));
    // Without at least one exterior part the packing loop below would pass without checking
    // anything.
    ASSERT_GT(gm.ExteriorPartsCount, 0);
    // Exterior parts keep their child order but close up to the front. If children 2 and 7 were
    // exterior, they would sit in slots 0 and 1, and slots 2 to 19 would be null.
    for (std::size_t k = 0; k < exterior.size(); ++k)
        EXPECT_EQ(gm.CurrentTattooExterior[k].get(), gm.CurrentTattooParts[exterior[k]].get());
    for (std::size_t k = exterior.size(); k < 20; ++k) EXPECT_FALSE(gm.CurrentTattooExterior[k]);
    // The design hangs on the client's body part, and the in-area collider is its sibling.
    EXPECT_EQ(design.parent(), gm.CurrentTattooParent.get());
    EXPECT_EQ(&gm.InAreaCollider->gameObject(), &gm.BodyPartObject().GetChild(1));
    // Client numbers given to OpenClient start at 1, while the stored selections start at 0, so
    // client 1 with design "C1 T0" reads as 0, 0 and 0.
    EXPECT_EQ(gm.SelectedCategory, 0);
    EXPECT_EQ(gm.SelectedTattooIndex, 0);
    EXPECT_EQ(gm.SelectedClient, 0);
}

TEST(DesignLoading, ADesignWithoutExteriorPartsCountsNone)
{
    SceneContent c = MakeContent();
    std::vector<PartRect> parts = {{100, 100, 50, 50}, {200, 200, 50, 50}};
    auto doc = std::make_shared<const ink::svg::Document>(ink::svg::Parse(DesignSvg(parts), "plain"));
    // The catalogue reaches a design both by key and through its category's list. Both entries get
    // the same document, so the two routes cannot disagree about which design this is.
    c.designs["C1 T0"] = doc;
    c.categories[0].CategoryTattoos[0] = doc;
    GameHarness game(c);
    game.OpenClient(1);
    EXPECT_EQ(game.gm().CurrentTattooTotalParts, 2);
    EXPECT_EQ(game.gm().ExteriorPartsCount, 0);
}

TEST(DesignLoading, EnableSpecificPartAndTransformingTattoo)
{
    GameHarness game(MakeContent(TenParts));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    // The argument counts from 1, so 3 picks index 2. The picked part alone has the "Tattoo" tag
    // and an enabled collider; the others are tagged "ColorCode" and stop taking touches.
    gm.EnableSpecificPart(3);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(gm.CurrentTattooParts[i]->tag(), i == 2 ? "Tattoo" : "ColorCode") << i;
        EXPECT_EQ(gm.CurrentTattooPartsCollider[i]->enabled(), i == 2) << i;
    }
    // Zero matches no part in this one-based count, so it serves as the way to switch every
    // collider off.
    gm.EnableSpecificPart(0);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(gm.CurrentTattooPartsCollider[i]->enabled());

    // IsOn starts false while the colliders are on, so the first "off" does nothing.
    for (auto& c : gm.CurrentTattooPartsCollider) c->SetEnabled(true);
    // IsOn is static and outlives a single GameManager, so the starting value is set here instead
    // of relying on what ran earlier.
    GameManager::IsOn = false;
    gm.TransformingTattoo(false, false);
    EXPECT_TRUE(gm.CurrentTattooPartsCollider[0]->enabled());
    // This call raises IsOn, which the next one depends on: an "off" request reaches the colliders
    // only while the flag is true.
    gm.TransformingTattoo(true, false);
    EXPECT_TRUE(GameManager::IsOn);
    gm.TransformingTattoo(false, true);
    EXPECT_FALSE(GameManager::IsOn);
    for (auto& c : gm.CurrentTattooPartsCollider) EXPECT_FALSE(c->enabled());
}

TEST(DesignLoading, CategoryAndTemplateGridsFollowTheCatalogue)
{
    GameHarness game(MakeContent());
    game.OpenClient(1);
    GameManager& gm = game.gm();
    ASSERT_EQ(gm.CategoryHandlers.size(), 10u);
    // The buttons are put back at the grid's origin and laid out again: no two share a place.
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j)
            EXPECT_NE(gm.CategoryHandlers[i]->transform().position().xy(),
                      gm.CategoryHandlers[j]->transform().position().xy());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(static_cast<int>(gm.CategoryHandlers[i]->SelectedCategory), i);
        EXPECT_EQ(gm.CategoryHandlers[i]->CategoryName->text, "CATEGORY " + std::to_string(i + 1));
    }
    // A category button shows that category's designs and loads its first design.
    gm.CategoryHandlers[6]->SendCategory();
    EXPECT_EQ(gm.SelectedCategory, 6);
    EXPECT_EQ(gm.SelectedTattooIndex, 0);
    ASSERT_EQ(gm.TattooTemplateHandlers.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        auto& handler = *gm.TattooTemplateHandlers[j];
        EXPECT_EQ(handler.TemplateTattoo->document, gm.TattooManager[6].CategoryTattoos[j]);
        EXPECT_EQ(handler.FindIndex(CategoryID::Mandala, handler.TemplateTattoo->document), j);
        // A zero template scale stands for (4, 4).
        EXPECT_EQ(handler.TemplateTattoo->transform().localScale(), (ink::Vec3{4, 4, 0}));
    }
    // A picture no category holds gives -1.
    auto stranger = std::make_shared<const ink::svg::Document>();
    EXPECT_EQ(gm.TattooTemplateHandlers[0]->FindIndex(CategoryID::Mandala, stranger), -1);
    // A template press loads that design.
    gm.TattooTemplateHandlers[2]->OnTattooSelection();
    EXPECT_EQ(gm.SelectedTattooIndex, 2);
    game.Step();  // destruction happens at the end of the frame
    // The holder has received several designs by now: the client's, the category's first and the
    // template's. A replaced design stays a child until the frame ends, so the count is one only
    // after the step above.
    EXPECT_EQ(gm.CurrentTattooParent->gameObject().childCount(), 1);
}

TEST(DesignLoading, PendingResetWithUnknownCategoryOpensCategoryZeroInFreestyleGrids)
{
    GameHarness game(MakeContent());
    GameManager& gm = game.gm();
    // The pending reset is a category key and a design key. "C99" lies outside the ten categories
    // C1 to C10, so the category falls back to index 0 instead of being refused, and the design
    // index still comes out as 1.
    game.sm().TattooResetIndex = {"C99", "T1"};
    ink::Transform& holder = game.sm().BodyPartMapper->LoadBodyPart(LevelManager::BodyPart::MaleArm);
    gm.LoadCategories(holder, 0, 3, 1);
    EXPECT_TRUE(gm.IsFreeStyling);
    EXPECT_EQ(gm.SelectedCategory, 0);
    EXPECT_EQ(gm.SelectedTattooIndex, 1);
}

TEST(BodyPartMapper, LoadsOnlyTheAskedPartAndRefusesFreestyle)
{
    GameHarness game(MakeContent());
    BodyPartMapper& mapper = *game.sm().BodyPartMapper;
    ink::Transform& holder = mapper.LoadBodyPart(LevelManager::BodyPart::MaleArm);
    EXPECT_TRUE(mapper.MaleArm->activeSelf());
    EXPECT_FALSE(mapper.FemaleFoot->activeSelf());
    // The returned holder is the part's first child, the place where a design is hung, whereas
    // CurrentPart is the transform of the body part itself. The two must not be swapped.
    EXPECT_EQ(&holder, &mapper.MaleArm->GetChild(0).transform());
    EXPECT_EQ(mapper.CurrentPart.get(), &mapper.MaleArm->transform());
    EXPECT_THROW(mapper.LoadBodyPart(LevelManager::BodyPart::Freestyle), std::invalid_argument);
}

TEST(TattooMapper, FirstRecordOfACategoryServesAndMissingCategoriesGiveNothing)
{
    GameHarness game(MakeContent());
    TattooMapper& mapper = *game.gm().TMapper;
    ink::SceneObject* first = mapper.ReturnPrefab(CategoryID::Birds, 1);
    ASSERT_NE(first, nullptr);
    TattooPrefabMapper duplicate = mapper.TattooPrefabs[0];
    duplicate.Category = CategoryID::Birds;
    // The copy holds the first record's pictures under the Birds label and goes in at the end. The
    // lookup stops at the first matching record, so a later duplicate cannot change what is
    // returned.
    mapper.TattooPrefabs.push_back(duplicate);
    EXPECT_EQ(mapper.ReturnPrefab(CategoryID::Birds, 1), first);
    EXPECT_EQ(mapper.ReturnPrefab(CategoryID::None, 0), nullptr);
    // The two kinds of miss differ: a category without a record returns null, but an index past
    // the four designs (0 to 3) of a known category throws.
    EXPECT_THROW(mapper.ReturnPrefab(CategoryID::Birds, 4), std::out_of_range);
}

TEST(ClientList, PagesShowLockedUnlockedAndComingSoonTiles)
{
    GameHarness game(MakeContent());
    GameManager& gm = game.gm();
    game.prefs().SetInt("CurrentLevel", 2);  // the newest unlocked level: levels 1 and 2 are open
    // Star keys count from 0 while CurrentLevel counts from 1, so "Level0Stars" belongs to client
    // 1.
    game.prefs().SetInt("Level0Stars", 2);
    gm.LoadClients(0);
    auto& t0 = *gm.ClientTemplates[0];
    auto& t1 = *gm.ClientTemplates[1];
    auto& t2 = *gm.ClientTemplates[2];
    EXPECT_EQ(t0.ClientName->text, "Client 1");
    EXPECT_TRUE(t0.TileButton->interactable);
    EXPECT_FALSE(t0.Lock->activeSelf());
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(t0.Stars[j]->gameObject().activeSelf());
        // With two stars stored, j = 0 and 1 show the earned picture and j = 2 the faded one. All
        // three stay active, because hidden stars mark a locked tile.
        EXPECT_EQ(t0.Stars[j]->sprite.texture, (j < 2 ? gm.StarEarned : gm.FadeOutStar).texture);
    }
    // Unlocked without stars: three faded stars, no lock.
    EXPECT_TRUE(t1.TileButton->interactable);
    EXPECT_FALSE(t1.Lock->activeSelf());
    for (auto& s : t1.Stars) {
        EXPECT_TRUE(s->gameObject().activeSelf());
        EXPECT_EQ(s->sprite.texture, gm.FadeOutStar.texture);
    }
    // Locked: no stars, the lock, no press.
    EXPECT_FALSE(t2.TileButton->interactable);
    EXPECT_TRUE(t2.Lock->activeSelf());
    for (auto& s : t2.Stars) EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_EQ(t2.MyLevel, 3);

    // The fourth page of twenty clients: two clients, then four "Coming Soon".
    gm.LoadClients(3);
    // Pages count from 0 and hold six tiles, so page 3 starts after 3 x 6 = 18 clients, with
    // client 19. Only two of the twenty are left for it.
    EXPECT_EQ(gm.ClientScreenIndex, 3);
    EXPECT_EQ(gm.ClientTemplates[0]->ClientName->text, "Client 19");
    EXPECT_EQ(gm.ClientTemplates[1]->ClientName->text, "Client 20");
    for (int t = 2; t < 6; ++t) {
        auto& tile = *gm.ClientTemplates[t];
        EXPECT_EQ(tile.ClientName->text, "Coming Soon");
        EXPECT_FALSE(tile.TileButton->interactable);
        EXPECT_TRUE(tile.Lock->activeSelf());
        EXPECT_TRUE(ColorsEqual(tile.ClientPhoto->color, gm.transColor));
    }
}

TEST(ClientList, FirstUseStoresLevelOne)
{
    GameHarness game(MakeContent());
    // The harness has already started the game once, so the store is emptied and the start is
    // triggered again to get the state of a first use.
    game.prefs().DeleteAll();
    game.gm().TriggerGameplayStart();
    EXPECT_EQ(game.prefs().GetInt("CurrentLevel"), 1);
    EXPECT_EQ(game.gm().CurrentLevelUsed, 1);
}

TEST(Completion, TenPartsNeedSixAndTwentyNeedFifteen)
{
    for (int parts : {10, 20}) {
        // All parts are colourable here, so the rule is (coloured + 3) / parts > 0.89. Of ten
        // parts, five give 0.80 and six give 0.90; of twenty, fourteen give 0.85 and fifteen give
        // 0.90.
        const int needed = parts == 10 ? 6 : 15;
        GameHarness game(MakeContent(parts == 10 ? TenParts : nullptr));
        game.OpenClient(1);
        GameManager& gm = game.gm();
        ASSERT_EQ(gm.CurrentTattooTotalParts, parts);
        EXPECT_FALSE(gm.IsColorComplete);
        EXPECT_TRUE(gm.DoneButtonDisabler2->activeSelf());
        for (int i = 0; i < needed - 1; ++i) ColourPart(gm, i);
        gm.OnColorApplied();
        EXPECT_FALSE(gm.IsColorComplete) << parts;
        EXPECT_TRUE(gm.DoneButtonDisabler2->activeSelf());
        ColourPart(gm, needed - 1);
        gm.OnColorApplied();
        EXPECT_TRUE(gm.IsColorComplete) << parts;
        EXPECT_FALSE(gm.DoneButtonDisabler2->activeSelf());
        EXPECT_TRUE(game.rt().tweens().IsRunning("donebutton"));
    }
}

TEST(Completion, TheDecidingTouchOpensDoneOnceItsColourLands)
{
    GameHarness game(MakeContent(TenParts));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    // These five go in without a completion check and are one short of the six that ten parts
    // need, so the tap that follows decides.
    for (int i = 0; i < 5; ++i) ColourPart(gm, i);
    game.TapWorld(game.PartCentre(5));  // the sixth part: counted only once its colour is on
    EXPECT_FALSE(gm.IsColorComplete);
    EXPECT_TRUE(gm.DoneButtonDisabler2->activeSelf());
    game.Advance(0.3f);  // the colour lands after its wait, and completion is asked again
    EXPECT_TRUE(gm.IsColorComplete);
    EXPECT_FALSE(gm.DoneButtonDisabler2->activeSelf());
}

TEST(Completion, PartsOutsideTheAreaDoNotCount)
{
    GameHarness game(MakeContent(TenParts));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    // The grid fills the area, so every part is colourable after the check.
    for (auto& h : gm.CurrentTattooPartColorHandler) EXPECT_TRUE(h->IsColorable);
    // Move the design far off the body part and check again: no part is colourable, so complete.
    gm.CurrentTattoo->SetLocalPosition({40, 0, 0});
    gm.CheckColorableParts();
    // The colourable flags are read only after a few frames have run, which gives the area check
    // time to finish. Its collider is switched off again by then.
    game.Step(3);
    for (auto& h : gm.CurrentTattooPartColorHandler) EXPECT_FALSE(h->IsColorable);
    EXPECT_TRUE(gm.IsColorComplete);
    EXPECT_FALSE(gm.InAreaCollider->gameObject().activeSelf());
}

TEST(OtherPlayers, AColouringIsShownInItsSlotWithUncolouredPartsTransparent)
{
    GameHarness game(MakeContent(TenParts));
    GameManager& gm = game.gm();
    // One hex colour per part, each followed by a space: three here and seven from the loop make
    // the ten entries the design needs. "000000" stands for an uncoloured part and is shown
    // transparent, not black.
    std::string colours = "FF0000 000000 00FF00 ";
    for (int i = 3; i < 10; ++i) colours += "0000FF ";
    gm.LoadViewTattoo(1, "4242", "C6 TT2", colours);
    ink::Transform& slot = *gm.OtherPlayersTattoo[1];
    EXPECT_TRUE(slot.gameObject().activeSelf());
    ASSERT_EQ(slot.childCount(), 1);
    ink::SceneObject& design = slot.GetChild(0).gameObject();
    // The key was given as "C6 TT2" with a doubled T. That form is accepted and names the same
    // design as "C6 T2".
    EXPECT_EQ(design.name(), "C6 T2");
    EXPECT_EQ(design.layer(), GameManager::kPostBackgroundUILayer);
    auto colour = [&](int i) { return design.GetChild(i).GetComponent<ink::Renderer>()->GetColor("_Color"); };
    EXPECT_TRUE(ColorsEqual(colour(0), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorsEqual(colour(1), gm.transColor));
    EXPECT_TRUE(ColorsEqual(colour(2), {0, 1, 0, 1}));
    EXPECT_EQ(design.GetChild(9).layer(), GameManager::kPostBackgroundUILayer);
    ASSERT_EQ(gm.PendingPictureDownloads.size(), 1u);
    EXPECT_EQ(gm.PendingPictureDownloads[0].fbid, "4242");
    EXPECT_TRUE(gm.OtherPlayersDP[1]->gameObject().parent()->parent()->activeSelf());

    // A list that does not fit its design, or a key that names no design, changes nothing: the
    // slot stays hidden and empty, and no picture is asked for.
    gm.PendingPictureDownloads.clear();
    // In order: twelve colours for ten parts, one colour, design 4 where the last is 3, category
    // 11 of ten, a missing design, a third word, a negative index, and an index written with a
    // spare zero.
    const std::pair<const char*, std::string> refused[] = {
        {"C1 T0", colours + "FF0000 FF0000 "},
        {"C1 T0", "FF0000 "},
        {"C1 T4", colours},
        {"C11 T0", colours},
        {"C1", colours},
        {"C1 T0 T1", colours},
        {"C1 T-1", colours},
        {"C1 T00", colours},
    };
    for (const auto& [key, list] : refused) {
        // The refusals may differ in exception type, so only the common base is asked for. What
        // matters is that the check comes before the slot is touched.
        EXPECT_THROW(gm.LoadViewTattoo(0, "7", key, list), std::exception) << key;
        EXPECT_FALSE(gm.OtherPlayersTattoo[0]->gameObject().activeSelf()) << key;
        EXPECT_EQ(gm.OtherPlayersTattoo[0]->childCount(), 0) << key;
    }
    EXPECT_TRUE(gm.PendingPictureDownloads.empty());
    EXPECT_THROW(gm.LoadViewTattoo(3, "7", "C1 T0", colours), std::out_of_range);  // three slots
}

TEST(ClientCard, ShowsTheChosenClientAndOneSwatchPerRequestedFamily)
{
    SceneContent c = MakeContent();
    c.levels[0].Profession = "Florist";
    // Green is asked for twice on purpose: swatches follow the request entry by entry and in
    // order, so a repeated family gets a second box instead of being merged.
    c.levels[0].MyShade = {MajorShades::Green, MajorShades::Yellow, MajorShades::Green};
    GameHarness game(c);
    game.OpenClient(1);
    ScreenManager& sm = game.sm();
    EXPECT_EQ(sm.NameText->text, "Client 1");
    EXPECT_EQ(sm.ProfessionText->text, "Florist");
    // The read colour request leaves its swatches in sight under the card; the small bubble is
    // for reference clients.
    EXPECT_TRUE(sm.ColorBoxHolder->activeInHierarchy());
    EXPECT_FALSE(sm.ChatBubbleHolder->activeSelf());
    const auto& palette = game.gm().Colors;
    const MajorShades asked[] = {MajorShades::Green, MajorShades::Yellow, MajorShades::Green};
    for (int i = 0; i < 4; ++i) {
        // The card and the chat dialogue each have four boxes and must agree. Three requests fill
        // boxes 0 to 2, and the fourth is hidden.
        for (ink::Image* box : {sm.ColorBoxes[i].get(), sm.ChatDialogueColorBoxes[i].get()}) {
            EXPECT_EQ(box->gameObject().activeSelf(), i < 3) << i;
            if (i < 3)
                EXPECT_TRUE(ColorsEqual(box->color, palette[static_cast<int>(asked[i])].MajorShadeColor))
                    << i;
        }
    }
}

TEST(DesignLoading, TemplatePicturesTakeTheLayoutOfTheirDesign)
{
    SceneContent c = MakeContent();
    // The layout lists are flat, ten categories of four templates, with entry category x 4 +
    // template. Each offset carries its own index in x, so a picture that took another design's
    // entry would show it.
    for (int k = 0; k < 40; ++k) {
        c.templateVectors[k] = {static_cast<float>(k), -1};
        c.templateScales[k] = k % 2 ? ink::Vec2{0.5f, 0.25f} : ink::Vec2{0, 0};
    }
    GameHarness game(c);
    game.OpenClient(1);
    GameManager& gm = game.gm();
    gm.CategoryHandlers[7]->SendCategory();
    for (int j = 0; j < 4; ++j) {
        ink::Transform& picture = gm.TattooTemplateHandlers[j]->TemplateTattoo->transform();
        // Category index 7 covers entries 28 to 31. Entries 29 and 31 hold the scale (0.5, 0.25),
        // while 28 and 30 hold zero and so come out as (4, 4).
        const int k = 7 * 4 + j;
        EXPECT_EQ(picture.localPosition(), (ink::Vec3{static_cast<float>(k), -1, 0}));
        EXPECT_EQ(picture.localScale(), k % 2 ? (ink::Vec3{0.5f, 0.25f, 0}) : (ink::Vec3{4, 4, 0}));
    }
    EXPECT_TRUE(gm.TattooTemplateHandlers[3]->gameObject().GetComponent<ink::Button>()->interactable);
}
