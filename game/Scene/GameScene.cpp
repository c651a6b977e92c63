#include "game/Scene/GameScene.h"

#include "game/Scene/Builders.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scripts/Managers/AdsManager.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/UnlocksManager.h"

namespace game {

void BuildGameScene(ink::Scene& scene)
{
    BuildGameScene(scene, LoadSceneContent(DefaultAssetDir()));
}

void BuildGameScene(ink::Scene& scene, const SceneContent& content)
{
    auto& camObj = scene.CreateObject("Main Camera");
    auto& cam = camObj.AddComponent<ink::Camera>();
    cam.orthographicSize = kWorldHalfHeight;
    cam.backgroundColor = kit::kBackdrop;

    // Singletons that live for the whole run are made once and kept across reloads.
    if (!AnalyticsManager::instance) scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    if (!AdsManager::instance) scene.CreateObject("AdsManager").AddComponent<AdsManager>();

    SceneRefs refs;
    refs.gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    refs.sm = &scene.CreateObject("ScreenManager").AddComponent<ScreenManager>();
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    sm.GM = &gm;
    gm.SM = &sm;
    gm.AM = AnalyticsManager::instance.get() ? AnalyticsManager::instance.get()
                                             : scene.FindComponent<AnalyticsManager>(true);
    gm.AchM = &scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
    gm.DBManager = &scene.CreateObject("DatabaseManager").AddComponent<DatabaseManager>();
    gm.FBManager = &scene.CreateObject("FacebookManager").AddComponent<FacebookManager>();
    gm.UnlockManager = &scene.CreateObject("UnlocksManager").AddComponent<UnlocksManager>();
    gm.InkManager = &scene.CreateObject("InkMachine").AddComponent<InkMachineManager>();

    gm.Levels = content.levels;
    gm.TattooManager = content.categories;
    gm.Colors = content.palette;
    gm.TemplateVectors = content.templateVectors;
    gm.TemplateScales = content.templateScales;
    gm.UnlocksNumber = content.unlocksNumber;
    sm.StarsToUnlock = content.starsToUnlock;

    BuildSound(scene, content, refs);
    BuildBodyParts(scene, content, refs);
    BuildDesignTemplates(scene, content, refs);

    auto& canvasObj = scene.CreateObject("Canvas");
    canvasObj.AddComponent<ink::Canvas>();
    canvasObj.AddComponent<ink::UIRect>().size = ink::Runtime::kCanvasReference;
    refs.canvas = &canvasObj;
    // Drawing order: a later screen draws on top.
    BuildTitleScreen(scene, content, refs);
    BuildClienteleScreen(scene, content, refs);
    BuildTattooSelectionScreen(scene, content, refs);
    BuildColoringScreen(scene, content, refs);
    BuildClientDialogue(scene, content, refs);
    BuildGenericUIScreen(scene, content, refs);
    BuildPauseScreen(scene, content, refs);
    BuildSettingsScreen(scene, content, refs);
    BuildExitScreen(scene, content, refs);
    BuildOfflineMsg(scene, content, refs);
    BuildNotices(scene, content, refs);
}

}  // namespace game
