/*
 * Assembles the playable scene in one pass: camera, managers and their links, content lists, world
 * objects, then the canvas with its screens. The shorter overloads only supply content and web
 * addresses, and the last one does the building. A SceneRefs carries the pointers that builders
 * share, so each pointer must be filled in before a builder that reads it runs. The last step
 * walks the finished canvas to gather the dialogue cards for the screen manager.
 */
#include "game/Scene/GameScene.h"

#include "engine/content/ContentPack.h"
#include "engine/core/Runtime.h"
#include "game/RateHandler.h"
#include "game/Scene/AdsBuilder.h"
#include "game/Scene/Builders.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/UnlocksManager.h"
#include "game/Web/Social/WebClient.h"

namespace game {

namespace {

// Every dialogue's card (a card on the cover that takes a dialogue's presses), the end of a
// tattoo's and the unlock screen's: the passing notices keep clear of them.
void CollectDialogueCards(ink::SceneObject& object, std::vector<ink::Ref<ink::SceneObject>>& cards)
{
    const ink::SceneObject* parent = object.parent();
    // The blocker must be on the direct parent: a "Card" nested deeper, or under a plain panel, is
    // not taken. The walk goes on below a match as well, so the list comes out parents first, in
    // child order.
    if (object.name() == "Card" && parent && parent->GetComponent<ink::InputBlocker>())
        cards.push_back(&object);
    for (ink::SceneObject* child : object.children()) CollectDialogueCards(*child, cards);
}

}  // namespace

void BuildGameScene(ink::Scene& scene)
{
    ink::Runtime* runtime = ink::Runtime::Current();
    const ink::ContentPack* pack = runtime ? runtime->services().content : nullptr;
    // A missing runtime and a runtime without a pack end in the same error, before anything has
    // been created in the scene.
    if (!pack) throw ink::ContentError("the runtime has no content pack");
    // The loaded content is cached by pack name, so building the scene again from the same pack
    // decodes nothing anew.
    BuildGameScene(scene, LoadSceneContent(*pack));
}

void BuildGameScene(ink::Scene& scene, const SceneContent& content)
{
    BuildGameScene(scene, content, content.web);
}

void BuildGameScene(ink::Scene& scene, const SceneContent& content, const WebAddresses& web)
{
    auto& camObj = scene.CreateObject("Main Camera");
    auto& cam = camObj.AddComponent<ink::Camera>();
    cam.orthographicSize = kWorldHalfHeight;
    cam.backgroundColor = kit::kBackdrop;

    // Singletons that live for the whole run are made once and kept across reloads.
    if (!AnalyticsManager::instance) scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    if (!AdsManager::instance) BuildAdsManager(scene);

    // The manager pointers have to be set before the builders below run: BuildInkMachine, for one,
    // dereferences both gm and sm without a check.
    SceneRefs refs;
    refs.gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    refs.sm = &scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    sm.GM = &gm;
    gm.SM = &sm;
    // The search covers the case where the instance pointer is still null at this point although
    // the object is already in the scene.
    gm.AM = AnalyticsManager::instance.get() ? AnalyticsManager::instance.get()
                                             : scene.FindComponent<AnalyticsManager>(true);
    gm.AchM = &scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
    // This and the other addresses come from `web`, not from content.web; reading content.web here
    // would ignore the addresses a caller passed in.
    gm.ConnectivityProbeAddress = web.connectivityProbe;
    auto& webClient = scene.CreateObject("WebClient").AddComponent<WebClient>();
    DatabaseManager& db = scene.CreateObject("DatabaseManager").AddComponent<DatabaseManager>();
    db.myWC = &webClient;
    db.GM = &gm;
    db.SM = &sm;
    db.ServerAddress = web.gameServer;
    db.PictureAddress = web.pictures;
    gm.DBManager = &db;
    FacebookManager& fb = scene.CreateObject("FacebookManager").AddComponent<FacebookManager>();
    fb.GM = &gm;
    // Uses the same field as the database's PictureAddress, so changing web.pictures moves both.
    fb.GraphApiBase = web.pictures;
    gm.FBManager = &fb;
    refs.rate = &scene.CreateObject("RateHandler").AddComponent<RateHandler>();
    refs.rate->StoreAddress = web.store;
    gm.UnlockManager = &scene.CreateObject("UnlocksManager").AddComponent<UnlocksManager>();

    // The content is const and may be the cached copy that later scene builds reuse, so it is only
    // read here. Its records hold their pictures by shared pointer, which lets scenes share the
    // decoded meshes.
    gm.Levels = content.levels;
    gm.TattooManager = content.categories;
    gm.Colors = content.palette;
    gm.TemplateVectors = content.templateVectors;
    gm.TemplateScales = content.templateScales;
    gm.UnlocksNumber = content.unlocksNumber;
    sm.StarsToUnlock = content.starsToUnlock;
    gm.FreeStyleCategoryArt = content.categoryArt;

    BuildSound(scene, content, refs);
    BuildBodyParts(scene, content, refs);
    BuildDesignTemplates(scene, content, refs);
    BuildInkMachine(scene, content, refs);
    BuildFreestyleDesigns(scene, content, refs);

    // The screens hang from this object, so refs.canvas is set before the first screen builder is
    // called.
    auto& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<ink::Canvas>();
    canvasObj.AddComponent<ink::UIRect>().size = ink::Runtime::kCanvasReference;
    refs.canvas = &canvasObj;
    // Drawing order: a later screen draws on top.
    BuildTitleScreen(scene, content, refs);
    BuildClienteleScreen(scene, content, refs);
    BuildFreestyleCategoryScreen(scene, content, refs);
    BuildTattooSelectionScreen(scene, content, refs);
    BuildGameplayScreen(scene, content, refs);
    BuildFreestyleColouring(scene, content, refs);
    // Parents its area to refs.gameplay and dereferences that pointer unchecked, so it cannot move
    // ahead of the builder that sets it.
    BuildClientDialogue(scene, content, refs);
    BuildPreviewScreen(scene, content, refs);
    BuildEndGameScreen(scene, content, refs);
    BuildGenericUIScreen(scene, content, refs);
    BuildHearts(scene, content, refs);
    BuildScreenShotTitle(scene, content, refs);
    BuildGalleryScreen(scene, content, refs);
    BuildLogin(scene, content, refs);
    BuildTutorialScreen(scene, content, refs);
    BuildPauseScreen(scene, content, refs);
    BuildPauseFSScreen(scene, content, refs);
    BuildResetFSScreen(scene, content, refs);
    BuildSettingsScreen(scene, content, refs);
    BuildExitScreen(scene, content, refs);
    BuildOfflineMsg(scene, content, refs);
    BuildSaving(scene, content, refs);
    BuildRatePrompt(scene, content, refs);
    BuildNotValidPosition(scene, content, refs);
    BuildCompleteColorDialogue(scene, content, refs);
    BuildResetScreen(scene, content, refs);
    BuildUnlocksScreen(scene, content, refs);
    BuildNotices(scene, content, refs);

    // Has to follow the screen builders, since it sees only what is under the canvas by now; a
    // dialogue built after this line would be left out of DialogueCards.
    CollectDialogueCards(canvasObj, sm.DialogueCards);
    // These two are added by hand because the walk accepts only a "Card" directly under an input
    // blocker. Either is skipped when its screen or card is absent.
    if (sm.EndGameDialogueBox) sm.DialogueCards.push_back(sm.EndGameDialogueBox);
    if (gm.UnlocksScreen)
        if (ink::SceneObject* card = gm.UnlocksScreen->Find("Card")) sm.DialogueCards.push_back(card);
}

}  // namespace game
