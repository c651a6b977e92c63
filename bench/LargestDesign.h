#pragma once
// A running game scene with the largest design ("C10 T0", 192 parts) put on a body part and its
// placement confirmed (or, when asked, still being placed): the set-up the game-core and
// game-drawing benchmarks share.
#include <algorithm>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/support/ShippedContent.h"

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
        rt->services().content = &inktest::ShippedPack();
        rt->services().analytics = &analytics;
        // A returning guest past the tutorial: no lessons and no login overlay over the screens to
        // take the presses.
        prefs.SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
        prefs.SetString(PrefKeys::LoginMode, "Guest");
        prefs.SetString(PrefKeys::MyGuestID, "0f8fad5b-d9cb-469f-a165-70867728950e");
        prefs.SetInt(PrefKeys::ClientIndicator, 2);
        rt->scene().SetBuilder([](ink::Scene& s) { BuildGameScene(s); });
        rt->scene().Load();
        rt->Step(1.0f / 60);
        gm = GameManager::instance.get();
        if (!confirmPlacement) {
            // The design selection screen as the first client's tile opens it, showing the largest
            // design, with the request read.
            ScreenManager& sm = *gm->SM;
            sm.TriggerClienteleModeSelect();
            const LevelManager& client = gm->Levels.at(0);
            sm.DoBlackScreenTransistion_LevelSelect(static_cast<int>(client.MyID),
                                                    static_cast<int>(CategoryID::Tribal), 0, false,
                                                    client.LevelNumber, 0);
            sm.OnReadDialogue();
            rt->Step(1.0f / 60);
            return;
        }
        ink::Transform& holder = gm->SM->BodyPartMapper->LoadBodyPart(LevelManager::BodyPart::MaleBack);
        gm->LoadCategories(holder, 10, static_cast<int>(CategoryID::Tribal), 0);
        gm->OnTattooSelectionComplete();
        ScreenManager::CurrentScreen = ScreenManager::ScreenID::ColoringScreen;
    }

    // The box round all the design's parts (world units).
    ink::Rect DesignExtent() const
    {
        const auto& parts = gm->CurrentTattooPartsRenderer;
        ink::Rect extent = parts.at(0)->bounds();
        for (const auto& r : parts) {
            const ink::Rect b = r->bounds();
            const float x1 = std::max(extent.x + extent.w, b.x + b.w),
                        y1 = std::max(extent.y + extent.h, b.y + b.h);
            extent.x = std::min(extent.x, b.x);
            extent.y = std::min(extent.y, b.y);
            extent.w = x1 - extent.x;
            extent.h = y1 - extent.y;
        }
        return extent;
    }
};

}  // namespace benchsupport
