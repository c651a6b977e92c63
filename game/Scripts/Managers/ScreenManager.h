#pragma once
// The screen controller: which screen or dialogue is current, the objects that make up each
// screen, the transitions between them, the back key, swipes and the modal dialogues. Its
// operations are split by concern under ScreenManager/ (Navigation, Title, Clientele, and the
// colouring, end-of-tattoo, freestyle, login and tutorial files as they come).
//
// Fields keep the game's declaration order. Scene references are filled by the screen builders
// under game/Scene/Screens; a reference that a screen does not have yet stays empty, and an
// operation that needs it stops there (the failure guard logs it).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/StoreStatus.h"
#include "engine/render/Texture.h"
#include "game/Scripts/Handlers/GridHandlers.h"  // RankHandler: the leaderboard rows are held by value
#include "game/Scripts/Managers/GameEvents.h"

namespace ink {
class Routine;
class TextLabel;
class Image;
class Button;
class Slider;
class GridLayout;
class Outline;
class VectorImage;
struct PixelData;
struct VectorArt;
}  // namespace ink

namespace game {

class GameManager;
class GalleryManager;
class BodyPartMapper;
class ClientInfoManager;

// The toast's words for a screenshot kept at `path`: the path in lines that fit the toast.
std::string ScreenShotToastText(const std::string& path);

// Every screen and dialogue the controller tells apart, in the order of their ScreenID values (the
// first is 0). The one list: the enumeration, its names and the count all come from it. Input
// scripts (`expect screen ClienteleScreen`) and stored data know a screen by its name, so a name
// is never changed; a new screen goes at the end. GalleryScreen is the gallery of finished work,
// from the title, and GalleryWorkScreen one work of it shown large.
#define GAME_SCREEN_IDS(X)     \
    X(TitleScreen)             \
    X(TutorialScreen)          \
    X(LoginScreen)             \
    X(ClienteleScreen)         \
    X(TattooSelectionScreen)   \
    X(ColoringScreen)          \
    X(PreviewScreen)           \
    X(EndGameScreen)           \
    X(ExitScreen)              \
    X(PauseScreen)             \
    X(ResetScreen)             \
    X(SettingsScreen)          \
    X(FreestyleCategoryScreen) \
    X(FreestyleTattooScreen)   \
    X(FreestyleColorScreen)    \
    X(PauseFSScreen)           \
    X(ResetFSScreen)           \
    X(DoneButtonFail1)         \
    X(DoneButtonFail2)         \
    X(OfflineMsg)              \
    X(GalleryScreen)           \
    X(GalleryWorkScreen)
#define GAME_SCREEN_ENUMERATOR(name) name,
#define GAME_SCREEN_NAME(name) #name,

class ScreenManager final : public ink::Component
{
    INK_COMPONENT(ScreenManager)
  public:
    enum class ScreenID : int32_t { GAME_SCREEN_IDS(GAME_SCREEN_ENUMERATOR) };
    // The enumerators' names, by value.
    static constexpr std::array kScreenNames = {GAME_SCREEN_IDS(GAME_SCREEN_NAME)};
    static constexpr int kScreenCount = int(kScreenNames.size());
    // The enumerator's name ("ClienteleScreen"); "Unknown" for a value outside the enumeration.
    static const char* ScreenName(ScreenID id);
    static std::optional<ScreenID> ScreenFromName(const std::string& name);

    // An open modal dialogue and the screen that was current when it opened. The dialogues opened
    // over each other form a stack (see SaveScreen).
    struct OpenDialogue
    {
        ScreenID dialogue;
        ScreenID under;
    };

    ScreenManager();
    ScreenManager(const ScreenManager& other);
    ~ScreenManager() override;

    // Shared state, one copy for the whole program; it survives scene reloads.
    static ScreenID CurrentScreen;
    static float ZoomMultiplier;
    static bool IsFreestyle;
    static bool IsTutorial;

    // ---- Fields, in declaration order ----
    std::vector<OpenDialogue> PreviousScreen;
    ink::Ref<ink::SceneObject> LoginScreen;
    ink::Ref<ink::SceneObject> GenericUIScreen;
    ink::Ref<ink::SceneObject> TitleScreen;
    std::vector<ink::Ref<ink::SceneObject>> GameplayScreen;  // the two gameplay layers
    ink::Ref<ink::SceneObject> LevelSelectScreen;            // the client list
    ink::Ref<ink::SceneObject> CategorySelectScreen;         // the design selection
    ink::Ref<ink::SceneObject> EndGameScreen;
    ink::Ref<ink::SceneObject> Leaderboard;
    ink::Ref<ink::SceneObject> FreeStyleCScreen;
    ink::Ref<ink::SceneObject> LeftTap;
    ink::Ref<ink::SceneObject> RightTap;
    ink::Ref<GameManager> GM;
    int ScreenNumber = 0;
    int CurrentClientScreenID = 0;
    int IndexID = 0;
    ink::Ref<ink::SceneObject> DescriptionObject;
    ink::Ref<ink::SceneObject> TattooDescriptionObject;
    ink::Ref<ink::SceneObject> Grids;
    ink::Ref<ink::VectorImage> ClientPhotoPostLevelSelect;
    ink::Ref<ink::Button> ClientPhotoButton;
    ink::Ref<ink::SceneObject> ClientTattooTextObject;
    ink::Ref<ink::TextLabel> ClientTattooText;
    ink::Ref<ink::SceneObject> BodyParts;
    ink::Ref<game::BodyPartMapper> BodyPartMapper;
    ink::Ref<ink::SceneObject> DialogAvailableIcon;
    ink::Ref<ink::SceneObject> NameBackdrop;
    ink::Ref<ink::Transform> PreOkButtonPosition;
    ink::Ref<ink::Transform> PostOkButtonPosition;
    ink::Ref<ink::SceneObject> OkButton;
    bool IfReadFirstTime = false;
    ink::Ref<ink::SceneObject> DoneButton;
    ink::Ref<ink::SceneObject> DoneButton2;
    ink::Ref<ink::SceneObject> SaveButton;
    ink::Ref<ink::SceneObject> DarkOverlay;
    ink::Ref<ink::SceneObject> DescriptionDialogueDisabler;
    std::vector<ink::Ref<ink::Image>> ChatDialogueColorBoxes;
    ink::Ref<ink::GridLayout> ChatDialogueColorGrid;
    ink::Ref<ink::TextLabel> ProfessionText;
    ink::Ref<ink::TextLabel> NameText;
    ink::Ref<ink::SceneObject> ColorPallete;
    ink::Ref<ink::Image> HandTouch;
    ink::Ref<ink::Image> InkMachineTouch;
    ink::Ref<ink::SceneObject> InkMachine;
    ink::Ref<ink::SceneObject> InkMachineRotationButton;
    ink::Ref<ink::SceneObject> PreviewScreen;
    std::vector<ink::Ref<ink::SceneObject>> Stars;
    ink::Ref<ink::VectorImage> ProfilePic;
    ink::Ref<ink::TextLabel> ClientDialogue;
    ink::Ref<ink::TextLabel> TattooComments;
    ink::Ref<ink::SceneObject> EndGameDialogueBox;
    ink::Ref<ink::Image> ClientDialogueTextbox;
    ink::Ref<ink::SceneObject> ClientListButton;
    ink::Ref<ink::SceneObject> ResetTattooButton;
    ink::Ref<ink::SceneObject> NextTattooButton;
    ink::Ref<ink::Image> NextTattooIndicator;
    ink::Ref<ink::TextLabel> TotalStars;
    ink::Ref<ink::TextLabel> PlayerName;
    ink::Ref<ink::Slider> ZoomSlider;
    ink::Ref<ink::SceneObject> ColorBoxHolder;
    std::vector<ink::Ref<ink::Image>> ColorBoxes;
    ink::Color currentColorModeIndicatorColor{0.47f, 0.56f, 0.79f, 1};
    bool IsFacingDown = true;
    ink::Ref<ink::SceneObject> ViewOtherPlayers;
    std::vector<ink::Ref<RankHandler>> Ranks;  // the leaderboard rows, filled by the web client
    ink::Ref<ink::Transform> FSTransform;
    ink::Ref<ink::SceneObject> FSStartPoint;
    ink::Ref<ink::SceneObject> FSCategoryGrid;
    ink::Ref<ink::SceneObject> PauseGameDialog;
    ink::Ref<ink::SceneObject> PauseFSGameDialog;
    ink::Ref<ink::SceneObject> ExitGameDialog;
    std::vector<std::string> tattooreset;
    // The tutorial's references.
    ink::Ref<ink::SceneObject> TutorialScreen;
    ink::Ref<ink::Transform> TutorialLayer;
    ink::Ref<ink::SceneObject> TutorialOverlay;
    ink::Ref<ink::Transform> OldParent;
    ink::Ref<ink::SceneObject> TitleScreenExplainTutorial;
    ink::Ref<ink::SceneObject> WelcomeToTutorialDialogue;
    ink::Ref<ink::SceneObject> SelectClientDialogue;
    ink::Ref<ink::SceneObject> Marker1;
    ink::Ref<ink::Transform> Client1Transform;
    ink::Ref<ink::SceneObject> SelectFirstColorDialogue;
    ink::Ref<ink::SceneObject> Marker2, Marker3, Marker4;
    ink::Ref<ink::Transform> DescriptionDialogue;
    ink::Ref<ink::Transform> CategoryOption;
    ink::Ref<ink::Transform> TattooOption;
    ink::Ref<ink::SceneObject> DragPinchExplainTutorial;
    ink::Ref<ink::SceneObject> Marker5;
    ink::Ref<ink::SceneObject> UseCorrectColors;
    ink::Ref<ink::SceneObject> Marker6, Marker7, Marker8, Marker9, Marker10, Marker11, Marker12;
    ink::Ref<ink::SceneObject> CompletedTattooingDialogue;
    ink::Ref<ink::SceneObject> PreviewTattooDialogue;
    ink::Ref<ink::SceneObject> PostTutorial;
    ink::Ref<ink::SceneObject> Marker13, Marker14, Marker15, Marker16;
    bool HasCompletedLesson2 = false;
    int Counter2 = 0;
    // Under the tutorial layer: takes every press that no lifted control takes, so that only
    // what a lesson asks for can be used (the overlay is only seen on some lessons).
    ink::Ref<ink::SceneObject> TutorialInputGate;
    // The welcome dialogue's confirm control (the first marker points at it).
    ink::Ref<ink::SceneObject> TutorialWelcomeButton;
    // The rest of the screens.
    ink::Ref<ink::SceneObject> ClientProfileButton;
    bool IsReading = false;
    ink::Ref<ink::Button> ReworkButton;
    ink::Ref<ink::SceneObject> CompleteButton;
    ink::Ref<ink::SceneObject> PauseButton;
    ink::Ref<ink::SceneObject> PauseButton1;
    ink::Ref<ink::SceneObject> TitleWhileShare;
    ink::Ref<ink::SceneObject> ResetDialogue;
    ink::Ref<ink::SceneObject> ResetFSDialogue;
    ink::Ref<ink::SceneObject> SaveNotification;
    ink::Ref<ink::Image> SaveProgress;
    ink::Ref<ink::TextLabel> SaveText;
    ink::Ref<ink::SceneObject> LoadNotification;
    ink::Ref<ink::Image> LoadProgress;
    ink::Ref<ink::TextLabel> LoadText;
    ink::Ref<ink::SceneObject> TattooSelectGrid;
    bool IsGridVew = false;
    ink::Ref<ink::SceneObject> ToggleGridButton;
    ink::Ref<ink::TextLabel> HelperText;
    ink::Ref<ink::Transform> OpenLocation;
    ink::Ref<ink::Transform> CloseLocation;
    ink::Ref<ink::SceneObject> ClientButton;
    ink::Ref<ink::SceneObject> OtherPlayersTattooBG;
    // The end dialogue's panel of other players' colourings: the places their slots take in it, the
    // line shown while there are none, and the closer look with its own places (a column).
    std::vector<ink::Ref<ink::Transform>> OtherPlayersPlaces;
    ink::Ref<ink::TextLabel> OtherPlayersNone;
    ink::Ref<ink::SceneObject> OtherPlayersCloser;
    std::vector<ink::Ref<ink::Transform>> OtherPlayersCloserPlaces;
    ink::Ref<ink::SceneObject> SettingsMenu;
    ink::Ref<ink::SceneObject> ResetProgressDialog;            // the settings' confirmation before ResetGame
    std::vector<ink::Ref<ink::Image>> ClientPageNotification;  // the four page dots
    ink::Ref<ink::SceneObject> ClientListObject;
    std::vector<ink::Ref<ink::Image>> ScreenTransistions;  // three black panels and the title wipe
    ink::Ref<ink::SceneObject> TransitionCover;            // takes every press while a transition runs
    ink::Ref<ink::Transform> HandFinishTool;
    ink::Ref<ink::SceneObject> FreestyleBackdrop;
    bool WasOn = false;
    ink::Ref<ink::Image> ClienteleModeGlow;
    ink::Ref<ink::Image> FreestyleModeGlow;
    ink::Ref<ink::Outline> TitleOutline;
    std::vector<ink::Ref<ink::Image>> DiscoBlobs;
    std::vector<ink::Color> colors;
    int currentIndex = 0;
    int nextIndex = 0;
    float changeColourTime = 2;
    float timer = 0;
    std::vector<int> StarsToUnlock;
    ink::Ref<ink::SceneObject> FSNewUnlocksIndicator;
    ink::Ref<ink::SceneObject> NewIndicatorFSHolder;
    ink::Ref<ink::SceneObject> ChatBubbleHolder;
    ink::Ref<ink::SceneObject> ClientIndicator;
    // The two game-services buttons' pictures, and the two faces they swap between.
    ink::Ref<ink::VectorImage> GPGICon1;
    ink::Ref<ink::VectorImage> GPGICon2;
    std::shared_ptr<const ink::VectorArt> AchIcon;
    std::shared_ptr<const ink::VectorArt> GPGLoginIcon;
    ink::Ref<ink::SceneObject> OfflineMsg;
    bool IsOffline = false;
    ink::Ref<ink::SceneObject> GoogleLeaderBoard;
    ink::Ref<ink::SceneObject> RateMyApp;
    std::mt19937 r;
    std::vector<int> blobs;
    ink::Ref<ink::SceneObject> IsNotValidPosition;
    ink::Ref<ink::SceneObject> DoneButtonDisabler;
    bool IsValidPosition = true;
    ink::Vec2 firstPressPos;
    ink::Vec2 secondPressPos;
    ink::Vec2 currentSwipe;
    bool HasCalledBackScreen = false;
    int cnter = 0;
    std::vector<std::string> TattooResetIndex;  // category code and "T" + design index
    bool CalledLevelSelect = false;
    bool IsWriting = false;
    bool AcceptOneInput = false;
    ink::Ref<ink::SceneObject> CompleteColorDialogue;
    ink::Ref<ink::SceneObject> FinishToolAnim;
    ink::Ref<ink::Transform> StarsHolder;
    float previousslidervalue = 0;
    ink::Ref<game::BodyPartMapper> BPM;
    bool LeaderboardLoaded = false;
    bool ClienteleScreenCalled = false;
    std::vector<std::shared_ptr<const ink::VectorArt>> TattoosToUnlock;
    std::vector<ink::Ref<ink::VectorImage>> TattooUnlockHolder;
    // Undo, redo and the parts left, in the colouring tools (not in the tutorial), and the gallery.
    ink::Ref<ink::Button> UndoButton;
    ink::Ref<ink::Button> RedoButton;
    ink::Ref<ink::SceneObject> PartsLeftButton;
    ink::Ref<ink::TextLabel> PartsLeftText;
    ink::Ref<ink::SceneObject> ShareButton;    // the freestyle colouring's share button
    ink::Ref<ink::SceneObject> PreviewBanner;  // the preview's "looking good?" card
    ink::Ref<GalleryManager> Gallery;
    // Shapes of the screen: other players' colourings as the design screen shows them (hidden once
    // the colouring starts), and every dialogue's card, which the toast and the save notice keep
    // clear of.
    ink::Ref<ink::SceneObject> OtherPlayersOnDesign;
    std::vector<ink::Ref<ink::SceneObject>> DialogueCards;

    // ---- Scene start, per-frame work, back key, swipes, dialogues (Navigation.cpp) ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBackButton();
    void SwipeHandler();
    void OnPause();
    // Going to the background: a colouring screen opens its pause dialogue (what the back key does).
    void PauseForBackground();
    void OnResume();
    void OnFSPause();
    void OnFSResume();
    void OpenSettingsMenu();
    void CloseSettingsMenu();
    // The settings' reset of all progress: the confirmation, then ResetGame and a start afresh.
    void OnResetProgress();
    void OnResetProgressConfirm();
    void OnResetProgressCancel();
    void OnExitGameDialog();
    void OnHideExitGameDialog();
    void OnExitGame();
    void ShowOfflineMsg();
    void CloseOfflineMsg();
    void CallScreenTransistion(bool ShowTransistion);
    ink::Routine DoBlackScreenTransistion(bool ShowTransistion);
    void OnBackToTitleScreen();
    ink::Routine BackTransistion_Title();
    int GetSDKLevel() const;
    // Both game-services buttons show the achievements icon when signed in, the sign-in icon
    // otherwise.
    void RefreshGameServicesIcons();
    // Tells the player, in a toast, when their progress is not being kept: once at the game's
    // start when the store came up damaged, unusable or not saving, and again whenever it stops
    // saving while they play (and when it saves again). Runs every frame; quiet while nothing changes.
    void ReportStoreStatus();

    // ---- Title screen and mode selection (Title.cpp) ----
    void TriggerAllTitleAnims();
    void TitleAnimation();
    void ModeGlows();
    ink::Routine TriggerModeGlows();
    void TitleGlow();
    void BlobGlow();
    ink::Routine TriggerBlobBlink(int blobcount);
    ink::Routine TriggerIndividualAnimation(ink::Ref<ink::Image> effectedblob, int ns);
    ink::Routine AnimationText(ink::Ref<ink::TextLabel> origin);
    void OnClienteleModeSelect(bool ShowTransistion);
    void OnFreeStyle(bool ShowTransistion);
    void TriggerClienteleModeSelect();

    // ---- Client list, client choice and the client's words (Clientele.cpp) ----
    void OnRightTap();
    void OnLeftTap();
    void CheckForTapButtonChanges();
    bool IsAtFirstClientScreen() const;
    bool IsAtLastClientScreen() const;
    ink::Routine DoClientTransistion(int direction);
    void ButtonTransistion(int prev, int next);
    void OnLevelSelect(int MyClientID, int CurrentCategory, int TemplateIndex, bool ShowTransistion,
                       int LevelSelected, bool IsReferenceMode, int MyTattooIndex);
    void TriggerLevelEnterExit(int level, bool enter);
    void DoBlackScreenTransistion_LevelSelect(int MyClientID, int CurrentCategory, int TemplateIndex,
                                              bool ShowTransistion, int LevelSelected, int MyTattooIndex);
    int FindLevelIndex(int MyClientID) const;
    void CharacterDialogue(int CurrentIndex, int descIndex);
    void OnReadRequestDialogue();
    void OnReadDialogue();
    void DoReadDialogueChanges();
    ink::Routine ShowFill();
    ink::Routine IndividualFill(int i);
    void OnClientListClick();

    // ---- Placement and colouring controls (Colouring.cpp) ----
    // The placement is valid when more of the exterior parts lie inside the body part's area than
    // the threshold for the design's scale asks (0.8 at half size, 0.7 at full size, 0.5 at
    // double); never with fewer than two exterior parts.
    static bool PlacementIsValid(int exteriorParts, int insideParts, float designScale);
    // Exterior parts found inside the body part's area by the last placement check.
    int InsideExteriorParts = 0;
    // The placement check, restarted after every change of the design's placement and paused while
    // the design is dragged. Until the check itself is built each call is counted, so the gestures'
    // calls can be followed (and tested).
    void ResetChecker();
    void CancelResetChecker();
    int ResetCheckerCalls = 0;
    int CancelResetCheckerCalls = 0;
    ink::Routine RSChecker();
    void OnTattooSelection();
    void CloseValidPositionDialogue();
    void ToggleSelectionGrid(bool IsVisible);
    void CallToggleSelect();
    ink::Routine OnOpenGrid();
    ink::Routine OnCloseGrid();
    void OnHandTouchClick();
    void OnInkMachineClick();
    void OnInkMachineRotation();
    static constexpr float kInkMachineTurnSeconds = 0.2f;
    void TriggerColorDialogue();
    void OnPreview();
    void OnCompleteColorDialogueClose();
    void ZoomHandler();
    void OnUndo();
    void OnRedo();
    void OnPartsLeft();
    // The done button's press without the screen in between (the same as OnTattooSelection).
    void ConfirmPlacement();

    // ---- End of a tattoo (EndOfTattoo.cpp) ----
    ink::Routine AnimateFinishHandTool();
    void OnReworkTattoo();
    void OnEndGame();
    // The design as the screenshot mode shows it, into the gallery: a client's finished job, or a
    // freestyle design saved or finished (one picture a design). Not in the tutorial.
    void KeepWorkInGallery();
    ink::Routine AnimateEndGameDialogue(int NumberOfStars);
    void OnReplaySameTattoo();
    ink::Routine ShowResetConfirmationDialogue();
    void OnReset();
    void OnResetCancel();
    void OnNextClick();
    // The panel's button: a closer look at the other players' colourings, and its way back.
    void OnViewOtherPlayers();
    void CloseOtherPlayers();
    void UnlockedTattoo(const std::string& ID, int index);
    // Entry `variant` (0..3) of the client's reactions to a rating of `stars` (1..3); nothing for
    // any other rating or variant.
    static const char* ReactionFor(int stars, int variant);
    // The position in TattoosToUnlock of the design a tattoo key names ("C3 T2" -> 10); nothing
    // when the key names no design.
    static std::optional<int> UnlockPictureIndex(const std::string& ID);
    // Moves each other player's slot, with its picture frame, into place i of `places`.
    void PlaceOtherPlayers(const std::vector<ink::Ref<ink::Transform>>& places);
    int OtherPlayersShown() const;

    // ---- Freestyle screens and screenshot mode (Freestyle.cpp) ----
    ink::Routine FreeStyleTransistion(bool ShowTransistion);
    void OnFSCategoryClick();
    // The freestyle loader: reopen the category list through a reload.
    void LoadFreestyleList();
    void OnReplaySameFSTattoo();
    void OnFSReset();
    void OnFSResetCancel();
    void OnBackToTitleScreenFromFS();
    void TriggerScreenShotMode(bool Toggle);
    void TriggerScreenShotMode_FS(bool Toggle);
    void OnFacebookShare();
    static constexpr const char* kSharingText = "Sharing your picture...";
    static constexpr const char* kShareFailedText = "The picture could not be shared.";
    // The share button's work: the picture the screenshot mode shows, written and handed to the
    // platform's share handler, and a toast saying so.
    ink::Routine ShareScreenShot();
    // The camera button: the screenshot mode for one frame, that frame kept as a picture for the
    // player (a PNG in the data folder on the desktop) and the toast saying where.
    void TakeScreenShot();
    ink::Routine CaptureScreenShot(bool share = false);
    bool inScreenShotMode() const { return inScreenShotMode_; }

    // ---- Login, notifications, leaderboard and profile (Login.cpp) ----
    static constexpr const char* kOfflineText = "No active internet found";
    static constexpr const char* kFetchingText = "Fetching Leaderboard... Please Wait";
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
    // "Saving...", a progress bar that fills, "Save Successful", then gone.
    void TriggerSaveNotification();
    ink::Routine SaveNotificationAnimation();
    void OnShowLeaderBoard();
    void OnShowAchievements();
    void ShowProfileStats();
    // Input scripts ask about the login overlay, the notices, the leaderboard rows, the profile
    // line, other players' colourings, the rate prompt and the connection (see README).
    void RegisterOnlineValues();

    // ---- Tutorial (Tutorial.cpp) ----
    void StartTutorial();
    void TutorialWelcomeRead();
    void ShowModesTutorial();
    void SelectClientTutorial();
    void OnClienteleSelectTutorialComplete();
    void TutorialLesson1Complete();
    void TutorialLesson2Complete();
    void TutorialLesson3Complete();
    void TutorialLesson4Complete();
    void TutorialLesson5Complete();
    void TutorialLesson6Complete();
    void TutorialLesson7Complete();
    void TutorialLesson8Complete();
    void TutorialLesson9Complete();
    void TutorialLesson10Complete();
    void TutorialLesson11Complete();
    void TutorialLesson12Complete();
    void TutorialLesson13Complete();
    void TutorialLesson14Complete();
    ink::Routine TriggerMarker2AfterDelay(int n);
    ink::Routine TriggerMarker14AfterDelay();
    void TutorialComplete();
    // Lifting a control puts it above the overlay; putting it back returns it to the parent and
    // place it had before its first lift, however often it was lifted since.
    void LiftControl(ink::Transform& control);
    void PutBack(ink::Transform& control);
    // The lessons reported in this scene while the tutorial flag is set, in order (a lesson out of
    // turn is reported and does nothing).
    std::vector<int> CompletedLessons;
    // The step the tutorial is at (0 to 17, as the lessons number them); -1 when none runs.
    int TutorialStep = -1;
    // The screen controller of the scene now running (empty between scenes). Delayed calls that
    // outlive a reload reach the fresh scene's components through it and GameManager::instance.
    static ScreenManager* Current();

  private:
    // A dialogue opens over the current screen: remembered with the screen under it. Opening a
    // dialogue that is already open changes nothing.
    void SaveScreen(ScreenID dialogue);
    // The dialogue closes: the screen under it becomes current when it is the top one; closed
    // from under another dialogue, that one returns to the screen below. Closing a dialogue that
    // is not open changes nothing.
    void RestoreScreen(ScreenID dialogue);
    void ClickSound();
    void HideBanner();
    void ShowBanner();
    void LogEvent(GameEvents gameEvent);
    bool SignedInToGameServices() const;
    // The fixed part of entering the client list, for a plain entry or when an intent is refused.
    void PlainClientListEntry();
    // Follows a replay or next-client intent; false when its value names no known design.
    bool FollowReplayIntent(const std::string& saveKey);
    bool FollowNextClientIntent(const std::string& saveKey);
    ClientInfoManager* ClientTileOnPages(int clientId, int& page, int& tile);
    // A copy of the sparkle under StarsHolder where the finishing hand tool is.
    void LeaveSparkle();
    // What input scripts may ask about the design on the body part ("placement", "design",
    // "coloured", "client") and the end of a tattoo ("stars", "next", "unlocked",
    // "unlocked-designs").
    void RegisterPlacementValues();
    void RegisterEndOfTattooValues();
    // Scene start after a freestyle reset: the category of the reset design opens again.
    void ReopenResetCategory();
    // The controls the screenshot mode takes away from around the design.
    std::vector<ink::Ref<ink::SceneObject>> ScreenShotControls() const;
    void SetScreenShotControls(bool shown);
    std::optional<std::string> KeepScreenShot(const ink::PixelData& picture, bool forSharing = false);
    // The undo and redo buttons greyed when there is nothing to take back or put on again, the parts
    // left counted; all three only on the colouring screens outside the tutorial. Every frame.
    void RefreshColouringAids();
    // The three black panels back to empty.
    void ClearTransitionPanels();
    // The back key while the black panels still cover the title: the way into the list ends there.
    void EndClienteleEntryCovered();

    // While one is alive, no press reaches the screens (TransitionCover is up): a transition's
    // routine holds one for as long as it runs, and it goes with the routine however that ends.
    class ScreenCover
    {
      public:
        explicit ScreenCover(ScreenManager& sm);
        ~ScreenCover();
        ScreenCover(const ScreenCover&) = delete;
        ScreenCover& operator=(const ScreenCover&) = delete;

      private:
        ink::Ref<ink::SceneObject> cover_;
        std::shared_ptr<int> holds_;  // outlives the controller: a routine may end after it
    };
    // How many covers are held; a copy of the controller starts with none.
    struct CoverHolds
    {
        std::shared_ptr<int> count = std::make_shared<int>(0);
        CoverHolds() = default;
        CoverHolds(const CoverHolds&) : CoverHolds() {}
        CoverHolds& operator=(const CoverHolds&) { return *this; }
    };
    bool ScreensCovered() const { return *coverHolds_.count > 0; }

    // Tutorial helpers (Tutorial.cpp).
    // Input scripts ask for "tutorial" (the step, absent when none runs) and "marker" (the marker
    // shown, absent when none is).
    void RegisterTutorialQueries();
    // The marker shows and bobs with the guiding hand's rings on `target` (a control's middle).
    void BobMarker(ink::SceneObject& marker, ink::Vec2 target);
    void BobMarkerAt(ink::SceneObject& marker, ink::SceneObject& control);
    void BobMarkerAtPart(ink::SceneObject& marker, int partNumber);
    void HideMarker(const ink::Ref<ink::SceneObject>& marker);
    void PaletteSlides(bool on);
    // Family button k only (or none with -1) can be pressed.
    void FamilyButtonsOnly(int k);
    // While the tutorial asks for its design, only that category, then only that design.
    void OnlyTutorialCategoryChoosable();
    void OnlyTutorialDesignChoosable();
    void NoDesignChoosable();
    struct LiftedControl
    {
        ink::Ref<ink::Transform> control;
        ink::Ref<ink::Transform> parent;
        int siblingIndex = 0;
    };
    std::vector<LiftedControl> lifted_;
    ink::Color nextIndicatorColour_ = ink::Color::White();

    static ink::Ref<ScreenManager> current_;
    static int keptScreenShots_;      // in this run, for input scripts
    bool genericUIWasShown_ = false;  // the list bar was up when the settings menu opened
    bool inScreenShotMode_ = false;
    std::vector<ink::Ref<ink::SceneObject>> hiddenForScreenShot_;
    CoverHolds coverHolds_;
    // How the store was when last looked at, in this run (a reload keeps it).
    static ink::StoreStatus::Kind storeKindSeen_;
    // The game-services sign-in last written to the log, in this run: a reload or another look
    // at the same outcome writes nothing.
    static std::optional<bool> signedInLogged_;
};
#undef GAME_SCREEN_ENUMERATOR
#undef GAME_SCREEN_NAME

}  // namespace game
