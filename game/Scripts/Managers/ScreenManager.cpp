#include "game/Scripts/Managers/ScreenManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"

namespace game {

ScreenManager::ScreenID ScreenManager::CurrentScreen = ScreenManager::ScreenID::TitleScreen;
float ScreenManager::ZoomMultiplier = 0;
bool ScreenManager::IsFreestyle = false;
bool ScreenManager::IsTutorial = false;

ScreenManager::ScreenManager() = default;
ScreenManager::ScreenManager(const ScreenManager& other) = default;
ScreenManager::~ScreenManager() = default;

void ScreenManager::Start()
{
    if (!GM || CurrentScreen != ScreenID::TitleScreen) return;
    GM->TriggerGameplayStart();
    CurrentScreen = ScreenID::ClienteleScreen;
}

void ScreenManager::OnLevelSelect(ClientInfoManager& tile, bool /*ShowTransistion*/)
{
    GameManager& gm = *GM;
    const int levelIndex = tile.MyLevel - 1;
    const LevelManager& level = gm.Levels.at(levelIndex);
    gm.IsReferenceGame = level.HasReferenceTattoo;
    CurrentScreen = ScreenID::TattooSelectionScreen;
    if (LevelSelectScreen) LevelSelectScreen->SetActive(false);
    if (CategorySelectScreen) CategorySelectScreen->SetActive(true);
    if (NameText) NameText->text = level.Name;
    if (ProfessionText) ProfessionText->text = level.Profession;
    if (ClientPhotoPostLevelSelect) ClientPhotoPostLevelSelect->document = level.PhotoArt;
    ink::Transform& holder = BodyPartMapper->LoadBodyPart(level.CurrentBodyPart);
    gm.TriggerCategoryStart(holder, static_cast<int>(tile.MyClientID), static_cast<int>(tile.MyCategoryID), 0,
                            tile.MyLevel, tile.MyTattooIndex);
}

void ScreenManager::ConfirmPlacement()
{
    GameManager& gm = *GM;
    gm.CheckColorableParts();
    gm.OnTattooSelectionComplete();
    CurrentScreen = ScreenID::ColoringScreen;
    ShowColourRequest();
    if (CategorySelectScreen) CategorySelectScreen->SetActive(false);
    if (GameplayScreen) GameplayScreen->SetActive(true);
    if (ColorPallete) ColorPallete->SetActive(true);
    if (DoneButton2) DoneButton2->SetActive(true);
}

void ScreenManager::ShowColourRequest()
{
    GameManager& gm = *GM;
    const int index = gm.FindClientIndex();
    if (index < 0 || !ChatBubbleHolder) return;
    const auto& asked = gm.Levels.at(index).MyShade;
    for (std::size_t i = 0; i < ChatDialogueColorBoxes.size(); ++i) {
        ink::Image& box = *ChatDialogueColorBoxes[i];
        const bool shown = i < asked.size();
        box.gameObject().SetActive(shown);
        if (!shown) continue;
        for (const auto& row : gm.Colors)
            if (row.MajorShade == asked[i]) box.color = row.MajorShadeColor;
    }
    ChatBubbleHolder->SetActive(true);
}

void ScreenManager::StopLeaderLoad()
{
    LeadboardLoadFailed();
}

void ScreenManager::LeadboardLoadFailed()
{
    if (LoadText) LoadText->text = "No active internet found";
}

void ScreenManager::TriggerSaveNotification()
{
    SaveNotification->SetActive(true);
    SaveProgress->fillAmount = 0;
    SaveText->text = "Saving...";
    StopRoutine("SaveNotificationAnimation");  // a second save starts the bar again
    StartRoutine("SaveNotificationAnimation", SaveNotificationAnimation());
}

ink::Routine ScreenManager::SaveNotificationAnimation()
{
    for (int i = 0; i < 50; ++i) {
        co_await ink::WaitSeconds(0.01f);
        SaveProgress->fillAmount += 0.02f;
    }
    SaveText->text = "Save Successful";
    co_await ink::WaitSeconds(0.5f);
    // The save hid the ink machine; it comes back where it is still in use.
    const bool colouring =
        CurrentScreen == ScreenID::ColoringScreen || CurrentScreen == ScreenID::FreestyleColorScreen;
    if (GameManager::CurrentColoringMode == GameManager::ColorMode::InkMachine && colouring && InkMachine)
        InkMachine->SetActive(true);
    SaveNotification->SetActive(false);
}

}  // namespace game
