// The screen side of the freestyle mode. So far the ways back the back key takes.
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

using ID = ScreenManager::ScreenID;

void ScreenManager::OnFSCategoryClick()
{
    auto& prefs = Prefs();
    const int count = prefs.GetInt(PrefKeys::IntCount);
    if (count != 2) {
        prefs.SetInt(PrefKeys::IntCount, count + 1);
        LoadFreestyleList();
        return;
    }
    // Every third return to a list offers an interstitial; here the list reopens after it.
    prefs.SetInt(PrefKeys::IntCount, 0);
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->interstitialAdReady()) {
        LoadFreestyleList();
        return;
    }
    ads->ShowInterstitialWithNotice(1.0f, [] {
        GameManager* gm = GameManager::instance.get();
        if (gm && gm->SM) gm->SM->LoadFreestyleList();
    });
}

void ScreenManager::LoadFreestyleList()
{
    Prefs().SetString(PrefKeys::LoadFreestyle, "True");
    scene().RequestReload();
}

void ScreenManager::OnFSResetCancel()
{
    CurrentScreen = ID::PauseFSScreen;
    ClickSound();
    ResetFSDialogue->SetActive(false);
}

void ScreenManager::OnBackToTitleScreenFromFS()
{
    CurrentScreen = ID::TitleScreen;
    HideBanner();
    for (ink::SceneObject* o :
         {FSStartPoint.get(), FreeStyleCScreen.get(), ColorPallete.get(), GenericUIScreen.get()})
        if (o) o->SetActive(false);
    for (auto& layer : GameplayScreen)
        if (layer) layer->SetActive(false);
    TitleScreen->SetActive(true);
    Leaderboard->SetActive(true);
    CategorySelectScreen->SetActive(false);
    DescriptionObject->SetActive(false);
}

}  // namespace game
