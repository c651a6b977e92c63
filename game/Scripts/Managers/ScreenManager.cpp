/*
 * Moves a client game from the client list to design selection and on to colouring, switching the
 * screen objects and telling GameManager at each step. OnLevelSelect loads the chosen level and
 * its body part, and ConfirmPlacement then closes the selection and shows the requested colours.
 * CurrentScreen is static and read by other components, so it has to change along with the visible
 * objects.
 */
#include "game/Scripts/Managers/ScreenManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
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
    if (!GM) return;
    // Runs only while the static still holds its initial value. A later scene start finds another
    // screen there and skips the gameplay start.
    if (CurrentScreen == ScreenID::TitleScreen) {
        GM->TriggerGameplayStart();
        CurrentScreen = ScreenID::ClienteleScreen;
    }
    // The stored identity comes once the screen is open: the guest flow asks which screen it is.
    if (GM->FBManager) GM->FBManager->RestoreIdentity();
}

void ScreenManager::OnLevelSelect(ClientInfoManager& tile, bool /*ShowTransistion*/)
{
    GameManager& gm = *GM;
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. The lookup comes before
    // any screen changes.
    const int levelIndex = tile.MyLevel - 1;
    const LevelManager& level = gm.Levels.at(levelIndex);
    gm.IsReferenceGame = level.HasReferenceTattoo;
    CurrentScreen = ScreenID::TattooSelectionScreen;
    if (LevelSelectScreen) LevelSelectScreen->SetActive(false);
    if (CategorySelectScreen) CategorySelectScreen->SetActive(true);
    if (NameText) NameText->text = level.Name;
    if (ProfessionText) ProfessionText->text = level.Profession;
    if (ClientPhotoPostLevelSelect) ClientPhotoPostLevelSelect->document = level.PhotoArt;
    // The body part has to be loaded first, because the holder it returns is where
    // TriggerCategoryStart is told to work.
    ink::Transform& holder = BodyPartMapper->LoadBodyPart(level.CurrentBodyPart);
    gm.TriggerCategoryStart(holder, static_cast<int>(tile.MyClientID), static_cast<int>(tile.MyCategoryID), 0,
                            tile.MyLevel, tile.MyTattooIndex);
    // The integer client value becomes the text code used for stored designs, so client 4 is read
    // as "CID5".
    if (gm.DBManager) gm.DBManager->ReadTattoo(ClientCode(static_cast<int>(tile.MyClientID)).value_or(""));
}

void ScreenManager::ConfirmPlacement()
{
    GameManager& gm = *GM;
    gm.CheckColorableParts();
    gm.OnTattooSelectionComplete();
    // From here InkMachineManager's Update begins highlighting parts, as it acts only on the two
    // colouring screens.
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
    // With no matching client the boxes and the bubble are left exactly as they were.
    if (index < 0 || !ChatBubbleHolder) return;
    const auto& asked = gm.Levels.at(index).MyShade;
    for (std::size_t i = 0; i < ChatDialogueColorBoxes.size(); ++i) {
        ink::Image& box = *ChatDialogueColorBoxes[i];
        // With four boxes and two requested shades, boxes 0 and 1 are shown and 2 and 3 hidden,
        // which also clears boxes left over from an earlier client.
        const bool shown = i < asked.size();
        box.gameObject().SetActive(shown);
        if (!shown) continue;
        // Looks up the display colour for the requested shade. A shade with no row leaves the
        // box's present colour, and if several rows match, the last one counts.
        for (const auto& row : gm.Colors)
            if (row.MajorShade == asked[i]) box.color = row.MajorShadeColor;
    }
    // The bubble opens even when the client asks for no shades; every box is then hidden.
    ChatBubbleHolder->SetActive(true);
}

}  // namespace game
