#pragma once
// The screen controller as far as the game core reaches it: the shared screen state, the flags the
// core reads, and the hooks the core calls. The screens, transitions and the tutorial's lessons are
// built on top of this component later.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Handlers/GridHandlers.h"

namespace ink {
class Routine;
class TextLabel;
class Image;
class VectorImage;
}  // namespace ink

namespace game {

class GameManager;
class BodyPartMapper;
class ClientInfoManager;

class ScreenManager final : public ink::Component
{
    INK_COMPONENT(ScreenManager)
  public:
    enum class ScreenID : int32_t {
        TitleScreen = 0,
        TutorialScreen = 1,
        LoginScreen = 2,
        ClienteleScreen = 3,
        TattooSelectionScreen = 4,
        ColoringScreen = 5,
        PreviewScreen = 6,
        EndGameScreen = 7,
        ExitScreen = 8,
        PauseScreen = 9,
        ResetScreen = 10,
        SettingsScreen = 11,
        FreestyleCategoryScreen = 12,
        FreestyleTattooScreen = 13,
        FreestyleColorScreen = 14,
        PauseFSScreen = 15,
        ResetFSScreen = 16,
        DoneButtonFail1 = 17,
        DoneButtonFail2 = 18,
        OfflineMsg = 19,
    };

    ScreenManager();
    ScreenManager(const ScreenManager& other);
    ~ScreenManager() override;

    static ScreenID CurrentScreen;
    static float ZoomMultiplier;
    static bool IsFreestyle;
    static bool IsTutorial;

    ink::Ref<ink::SceneObject> GameplayScreen;
    ink::Ref<ink::SceneObject> LevelSelectScreen;
    ink::Ref<ink::SceneObject> CategorySelectScreen;
    ink::Ref<GameManager> GM;
    ink::Ref<game::BodyPartMapper> BodyPartMapper;
    std::vector<ink::Ref<ink::Image>> ChatDialogueColorBoxes;
    ink::Ref<ink::TextLabel> ProfessionText;
    ink::Ref<ink::TextLabel> NameText;
    ink::Ref<ink::VectorImage> ClientPhotoPostLevelSelect;
    ink::Ref<ink::SceneObject> DoneButton2;
    ink::Ref<ink::SceneObject> SaveButton;
    ink::Ref<ink::SceneObject> ColorPallete;
    ink::Ref<ink::SceneObject> InkMachine;
    ink::Ref<ink::TextLabel> TattooComments;
    bool IsReading = false;
    ink::Ref<ink::SceneObject> SaveNotification;
    ink::Ref<ink::TextLabel> SaveText;
    ink::Ref<ink::SceneObject> LoadNotification;
    ink::Ref<ink::TextLabel> LoadText;
    ink::Ref<ink::SceneObject> ChatBubbleHolder;
    bool IsOffline = false;
    std::vector<std::string> TattooResetIndex;

    // Until the title screen exists the game opens on the client list.
    void Start() override;

    // The core's road through the client screens: a chosen tile opens its client's design on the
    // body part; a confirmed placement starts the colouring. The client dialogues, transitions and
    // the placement check come with the screens.
    void OnLevelSelect(ClientInfoManager& tile, bool ShowTransistion);
    void ConfirmPlacement();
    // The small speech bubble with the swatches of the families the client asked for.
    void ShowColourRequest();

    // Login, notifications, leaderboard and profile line (ScreenManager/Login.cpp).
    static constexpr const char* kOfflineText = "No active internet found";
    static constexpr const char* kFetchingText = "Fetching Leaderboard... Please Wait";
    ink::Ref<ink::SceneObject> LoginScreen;
    ink::Ref<ink::SceneObject> Leaderboard;
    std::vector<ink::Ref<RankHandler>> Ranks;
    ink::Ref<ink::Image> LoadProgress;
    bool LeaderboardLoaded = false;
    ink::Ref<ink::Image> SaveProgress;
    ink::Ref<ink::TextLabel> TotalStars;
    ink::Ref<ink::TextLabel> PlayerName;

    void OnGuestLogin();
    void GenerateGuestID();
    void FacebookLoggedIn();
    void TriggerLoadNotification();
    ink::Routine LoadNotificationAnimation();
    void LeaderboardLoadSuccessful();
    ink::Routine LoadNotificationComplete();
    // A failed leaderboard request, or the probe's failure: the notification keeps `text`.
    void LeadboardLoadFailed(const std::string& text = kOfflineText);
    void StopLeaderLoad();
    void TriggerSaveNotification();
    ink::Routine SaveNotificationAnimation();
    void ShowProfileStats();

    // Tutorial lesson hooks; the lessons themselves belong to the tutorial layer. Each records its
    // number so the flow can be followed (and tested) until the lessons are built.
    void TutorialLesson3Complete() { CompletedLessons.push_back(3); }
    void TutorialLesson4Complete() { CompletedLessons.push_back(4); }
    void TutorialLesson7Complete() { CompletedLessons.push_back(7); }
    void TutorialLesson8Complete() { CompletedLessons.push_back(8); }
    void TutorialLesson9Complete() { CompletedLessons.push_back(9); }
    void TutorialLesson10Complete() { CompletedLessons.push_back(10); }
    void TutorialLesson11Complete() { CompletedLessons.push_back(11); }
    void TutorialLesson12Complete() { CompletedLessons.push_back(12); }
    std::vector<int> CompletedLessons;

  private:
    std::uint64_t failedWritesBeforeSave_ = 0;
};

}  // namespace game
