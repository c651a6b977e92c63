#pragma once
// A running game scene with the largest design ("C10 T0", 192 parts) put on a body part and its
// placement confirmed (or, when asked, still being placed): the set-up the game-core and
// game-drawing benchmarks share.
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"

namespace benchsupport {

struct LargestDesign
{
    ink::MemoryPreferenceStore prefs;
    ink::MemoryAnalytics analytics;
    std::unique_ptr<ink::Runtime> rt;
    game::GameManager* gm = nullptr;

    explicit LargestDesign(bool confirmPlacement = true)
    {
        using namespace game;
        rt = std::make_unique<ink::Runtime>();
        rt->services().prefs = &prefs;
        rt->services().analytics = &analytics;
        rt->scene().SetBuilder([](ink::Scene& s) { BuildGameScene(s); });
        rt->scene().Load();
        rt->Step(1.0f / 60);
        gm = GameManager::instance.get();
        ink::Transform& holder = gm->SM->BodyPartMapper->LoadBodyPart(LevelManager::BodyPart::MaleBack);
        gm->LoadCategories(holder, 10, static_cast<int>(CategoryID::Tribal), 0);
        if (!confirmPlacement) {
            // The design selection screen, as a client tile opens it.
            ScreenManager::CurrentScreen = ScreenManager::ScreenID::TattooSelectionScreen;
            if (gm->SM->LevelSelectScreen) gm->SM->LevelSelectScreen->SetActive(false);
            if (gm->SM->CategorySelectScreen) gm->SM->CategorySelectScreen->SetActive(true);
            return;
        }
        gm->OnTattooSelectionComplete();
        ScreenManager::CurrentScreen = ScreenManager::ScreenID::ColoringScreen;
    }
};

}  // namespace benchsupport
