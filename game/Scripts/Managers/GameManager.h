#pragma once
// The central controller of the game scene: the catalogue, the design on the body part and its
// parts, the current colour, the reference colouring, saving, the toast and the loading notice.
// Its operations are split by concern under GameManager/.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DateTime.h"
#include "game/Scripts/ColorForms.h"
#include "game/Scripts/ColouringHistory.h"
#include "game/Scripts/Managers/CategoryManager.h"
#include "game/Scripts/Managers/ColorManager.h"
#include "game/Scripts/Managers/LevelManager.h"
#include "game/Scripts/Managers/TattooManager.h"

namespace ink {
class Routine;
class Renderer;
class PolygonCollider;
class Collider;
class Image;
class TextLabel;
class Slider;
class GroupAlpha;
class GridLayout;
class VectorImage;
struct VectorArt;
}  // namespace ink

namespace game {

class ScreenManager;
class ClientInfoManager;
class CategoryHandler;
class TattooTemplateHandler;
class ColorPartHandler;
class TattooMapper;
class InkMachineManager;
class FacebookManager;
class DatabaseManager;
class ColorMapper;
class SoundManager;
class AnalyticsManager;
class AchievementManager;
class UnlocksManager;

using SpritePtr = ink::Sprite;

class GameManager final : public ink::Component
{
    INK_COMPONENT(GameManager)
  public:
    enum class ColorMode : int32_t { HandTouch = 0, InkMachine = 1 };

    GameManager();
    GameManager(const GameManager& other);
    ~GameManager() override;

    // Shared state of the game core.
    static ink::Ref<GameManager> instance;
    static ink::Color CurrColor;
    static MajorShades CurrMajorShade;
    static std::string CurrColorSyntax;  // empty until the first shade is chosen
    static ColorMode CurrentColoringMode;
    static std::string LoginMode;
    static bool IsOn;

    // Scene data and play state, in declaration order.
    std::string Version = "0.1c";
    std::vector<LevelManager> Levels;
    std::vector<ink::Ref<ClientInfoManager>> ClientTemplates;
    std::vector<game::TattooManager> TattooManager;
    std::vector<ColorManager> Colors;
    ink::Ref<ScreenManager> SM;
    ink::Ref<ink::Transform> CategoryeGridObject;
    std::vector<ink::Ref<CategoryHandler>> CategoryHandlers;
    game::TattooManager CurrentTattooManager;
    ink::Ref<ink::Transform> TattooTemplateGridObject;
    ink::Ref<ink::GridLayout> TattooTemplateGrid;
    std::vector<ink::Ref<TattooTemplateHandler>> TattooTemplateHandlers;
    std::vector<ink::Vec2> TemplateVectors;
    std::vector<ink::Vec2> TemplateScales;
    ink::Ref<ink::Transform> CurrentTattooParent;
    ink::Ref<ink::Transform> CurrentTattoo;
    std::vector<ink::Ref<ink::SceneObject>> CurrentTattooParts;
    std::vector<ink::Ref<ink::PolygonCollider>> CurrentTattooPartsCollider;
    std::vector<ink::Ref<ink::Renderer>> CurrentTattooPartsRenderer;
    std::vector<ink::Ref<ColorPartHandler>> CurrentTattooPartColorHandler;
    std::vector<ink::Ref<ink::SceneObject>> CurrentTattooExterior;
    std::vector<ink::Ref<ink::PolygonCollider>> CurrentTattooExteriorCollider;
    int ExteriorPartsCount = 0;
    ink::Ref<TattooMapper> TMapper;
    ink::Ref<ink::Transform> BodyPart;
    ink::Ref<InkMachineManager> InkManager;
    int CurrentClientID = 0;
    int SelectedCategory = 0;
    int SelectedTattooIndex = 0;
    int SelectedClient = 0;
    int ClientScreenIndex = 0;
    ink::Color transColor{0, 0, 0, 0};
    SpritePtr FadeOutStar;
    SpritePtr StarEarned;
    ink::Ref<FacebookManager> FBManager;
    ink::Ref<DatabaseManager> DBManager;
    std::string CurrentLevelString;
    std::vector<ink::Ref<ink::Transform>> OtherPlayersTattoo;
    std::vector<ink::Ref<ink::Image>> OtherPlayersDP;
    bool IsFreeStyling = false;
    ink::Ref<ink::SceneObject> FreeStyleCategoryGrid;
    ink::Ref<ink::SceneObject> NewIndicatorHolders;
    ink::Ref<ink::Transform> FreeStyleTemplateTattooGridObject;
    ink::Ref<ink::SceneObject> FreeStyleTattoosGrid;
    int Counter = 0, Counter1 = 0, CounterColor = 0;
    ink::Ref<ColorMapper> CMapper;
    SpritePtr Unknownpic;
    float minimumMul = 0;
    int minIndex = 0;
    bool IsZooming = false;
    ink::Ref<SoundManager> SoundM;
    ink::Ref<AnalyticsManager> AM;
    ink::Ref<AchievementManager> AchM;
    ink::Ref<ink::SceneObject> loadingScreen;
    ink::Ref<ink::TextLabel> loadingLabel;
    ink::Ref<ink::TextLabel> RefillInLabel;
    ink::Ref<ink::SceneObject> RefillTimerObject;
    const std::string Hearts = "GameHearts";
    int64_t TimeSinceLastRefill = 0;
    ink::Ref<ink::TextLabel> EconomyHeartLabel;
    ink::Ref<ink::TextLabel> GameVersion;
    int CurrentLevelUsed = 0;
    int CurrentTattooTotalParts = 0;
    ink::Ref<ink::PolygonCollider> InAreaCollider;
    ink::Ref<ink::Transform> ReferenceTattoo;
    ink::Ref<ink::SceneObject> ReferenceButton;
    ink::Ref<ink::SceneObject> SunrayRotateBehindRB;
    bool IsReferenceGame = false;
    ink::Vec3 bodyPartInitialLoc;
    std::vector<std::shared_ptr<const ink::VectorArt>> FreeStyleCategoryArt;  // by category position
    std::vector<ink::Ref<CategoryHandler>> FreeStyleCategories;
    ink::Ref<ink::SceneObject> FSLeftTap, FSRightTap;
    std::vector<ink::Ref<ink::Image>> FSCategoryScreenDots;
    ink::Ref<ink::SceneObject> FSBackgroundMask;
    ink::Ref<ink::Slider> ResizeSlider, RotationSlider;
    ink::Ref<ink::SceneObject> DoneButtonDisabler2;
    bool IsColorComplete = false;
    ink::Ref<UnlocksManager> UnlockManager;
    std::mt19937 r;  // seeded at scene start from the clock's random numbers
    std::vector<int> UnlocksNumber;
    ink::Ref<ink::SceneObject> UnlocksScreen;
    ink::Ref<ink::TextLabel> UnlockedText;
    ink::Ref<ink::SceneObject> UnlockedTattooLoc;
    ink::Ref<ink::TextLabel> UnlockedCount;
    ink::Ref<ink::SceneObject> toastObject;
    ink::Ref<ink::GroupAlpha> toastCanvasGroup;
    ink::Ref<ink::TextLabel> toastLabel;
    ink::Ref<ink::SceneObject> confirmDialog;
    // The colours put on the open design, to take back and put on again (ColouringAids.cpp).
    ColouringHistory History;

    // Where the connectivity probe asks; any reliable public address serves. Scene data.
    std::string ConnectivityProbeAddress;

    // Lifecycle and shared services (Controller.cpp).
    void Awake() override;
    void Start() override;
    void Update() override;
    ink::Routine checkInternetConnection(std::function<void(bool)> action);
    void ShowLoadingScreen(const std::string& txt);
    void HideLoadingScreen();
    void ShowToastMessage(const std::string& txt);
    void HideToast();
    void ResetGame();
    void OnZoomDrag() { IsZooming = true; }
    void OnZoomDragEnd() { IsZooming = false; }

    // Identifiers (Identifiers.cpp).
    int FindCategory(const std::string& cid) const;
    int GetIndex(int Category) const;
    int FindClientIndex() const;
    std::optional<std::string> ConvertClientID() const;
    int ConvertStringToClientID(const std::string& client) const;
    std::optional<std::string> ConvertCategoryIDToString() const;
    int ConvertStringToCategoryID(const std::string& Category) const;

    // Design selection and loading (Designs.cpp).
    void TriggerGameplayStart();
    void LoadClients(int ClientScreenID);
    void TriggerCategoryStart(ink::Transform& TattooParent, int MyClientID, int CurrentCategory,
                              int TemplateIndex, int LevelSelected, int MyTattooIndex);
    void LoadCategories(ink::Transform& TattooParent, int MyClientID, int CurrentCategory, int MyTattooIndex);
    void LoadTattoos(int CurrentCategory, bool IsFreeStyle, int MyTattooIndex);
    void OnTattooSelect(ink::SceneObject* CurrentTemp, int CurrentCategory, int TattooIndex,
                        bool IsFreeStyle);
    void OnTattooSelectionComplete();
    void EnableSpecificPart(int index);
    void TransformingTattoo(bool Signal, bool IsZooming);
    void LoadViewTattoo(int index, const std::string& fbid, const std::string& TattooID,
                        const std::string& color);
    // The render layer of other players' colourings ("PostBackgroundUI").
    static constexpr int kPostBackgroundUILayer = 5;

    // Colouring and completion (Colouring.cpp).
    void OnColorSelect(const ink::Color& ColorSelect, int index);
    void CheckColorableParts();
    ink::Routine CheckingForColorableParts();
    void OnColorApplied();
    bool CheckForColorComplete() const;
    static Color32 HexToColor(const std::string& hex);
    static std::string ColorToHex(Color32 color);
    MajorShades FindColorMajorShade(const std::string& MP) const;

    // Rating and the reference copy (Rating.cpp).
    int RetrieveStarsForTattoo();
    void LoadReferenceTattoo(const std::string& value);
    void OnPress();
    void OnExitPress();

    // Saving (Saving.cpp).
    void OnSave();
    // What OnSave stores (the same keys, in one commit), without the press's sound, event and notice.
    void SaveColouring();

    // The app going to the background and back (Lifecycle.cpp).
    void OnAppBackground();
    void OnAppForeground();
    void OnLoadTattoo();
    void OnLoad(const std::string& ColorPart, const std::string& MajorPart, ink::Vec3 tattooPosition,
                float rotation, float scale);
    void NoLoadFound();
    std::string ReturnResetTattooString() const;
    void ResetTattoo(const std::string& SaveString);
    void WriteTattooIntoDB() {}

    // Freestyle: the category pages, a category's designs and the colouring set-up (Freestyle.cpp).
    static constexpr int kFSCategoriesPerPage = 5;
    void LoadFreeStyleCategory(int listID);
    void OnFSLeftTap();
    void OnFSRightTap();
    ink::Routine LoadFSCategories(int index, int direction);
    void SetCategoryVisited(int CurrentCategory);
    void LoadFreeStyleTattoo(int SelectedCategoryRef);
    void OnFreeStyleTattooSelected(ink::Transform& SelectedTattoo, int indexselected);
    void ResizeHandler();
    void RotationHandler();
    // The category page last filled (0 or 1).
    int FreeStylePage() const { return freeStylePage_; }

    // Hearts (Hearts.cpp).
    static constexpr int kMaxHearts = 5;
    static constexpr int kRefillPeriodSeconds = 3600;
    int GetHearts() const;
    void UseHeart();
    void GetHeartSystemReady();
    void DisplayEconomy();
    void RefillHeart();
    void RefillHeart(bool overrideCD);
    void UpdateRefillAmount();
    void WatchVideoAdToReplyHeart();
    void YesWatchVideo();
    void CloseWatchVideo();
    // A timed refill was already granted for the running countdown.
    bool RefilledHeart() const { return refilledHeart_; }
    void RefilledHeart(bool value) { refilledHeart_ = value; }

    // The login overlay's buttons (Identity.cpp).
    void OnFacebookLogin();
    void OnGuestLogin();

    // Progression and unlocks (Progression.cpp).
    // The end of a clientele tattoo, before the rating: the colouring is saved.
    void OnEndGame();
    // A 3-star finish: counts toward the rate reminder; the first one of the newest level raises
    // the level and stores the designs it unlocks at once.
    void LevelUp();
    // Shows the unlock screen with `keys`, kUnlockScreenDelay seconds from now. The call outlives a
    // scene reload and reaches the scene that is running then.
    void TriggerUnlocks(std::vector<std::string> keys);
    // Unlocks UnlocksNumber[level] designs (fewer when fewer are left locked) and returns their
    // keys, in unlock order.
    std::vector<std::string> UnlockTattoos(int level);
    // Unlocks the next locked design for unlock slot `index`; nothing when all are unlocked.
    std::optional<std::string> TriggerUnlocks(int index);
    void ShowUnlockScreen(const std::vector<std::string>& keys);
    ink::Routine AnimatedTheUnlockScreen(int counts);
    // Loads player `ID`'s picture into `PlayerDP` and shows its frame; Unknownpic when it fails.
    ink::Routine DownloadPlayersDP(ink::Ref<ink::Image> PlayerDP, std::string ID);
    // The name of the download routine of other players' picture slot `slot`.
    static std::string PlayerPictureRoutine(int slot) { return "DownloadPlayersDP " + std::to_string(slot); }
    // The unlock screen's close button.
    void CloseUnlockScreen();
    void FacebookShare();
    // The dim cover behind the unlock screen: it stays where it is while the screen slides in.
    ink::Ref<ink::SceneObject> UnlocksCover;
    static constexpr float kUnlockScreenDelay = 3.0f;
    static constexpr const char* kUnlockScreenCall = "ShowUnlockScreen";  // the delayed call's id
    // Where the unlock screen rests (local x) and where it waits, off screen, until shown.
    static constexpr float kUnlockScreenRestX = 275;
    static constexpr float kUnlockScreenOvershootX = 290;
    static constexpr float kUnlockScreenWaitX = 275 + 1300;

    // Undo, redo and the parts left, on the colouring screens outside the tutorial (ColouringAids.cpp).
    bool ColouringAidsOffered() const;
    // A part of the open design took the current colour (it had `before`): one step of the history.
    void RecordColourStep(const ColorPartHandler& part, const PartPaint& before);
    // Take back the last step / put the last one taken back on again; false when there is none.
    bool UndoColour();
    bool RedoColour();
    // The parts that still need a colour: the colourable ones (in freestyle, all) left uncoloured.
    int PartsLeft() const;
    // "3 parts left", "1 part left", "No parts left".
    static std::string PartsLeftText(int left);
    // Pulses every part left; with the body part zoomed in, moves the view to the nearest of them.
    void ShowPartsLeft();
    void StopPartsLeftHints();
    // What a part carries now, as the rating and the save see it, and putting it back.
    PartPaint PaintOf(int index) const;
    void PutPaint(int index, const PartPaint& paint);

    // The hand-touch hit test for a press at a screen point (the per-frame work runs it for the
    // primary press). True when a part was asked to take the colour.
    bool HandTouchHitTest(ink::Vec2 screenPos);

    // The body-part object that carries the design holder (parent of CurrentTattooParent).
    ink::SceneObject& BodyPartObject() const;

  private:
    // The freestyle design stays on its sheet: sized down, and the size slider with it, when its
    // size or its turn would take it past the sheet's edge (the picture the camera keeps and the
    // gallery's show the sheet and nothing past it).
    void KeepDesignOnSheet();
    void PrepareReferenceTattoo();
    bool ReferenceCoversDesign(const std::string& tattooKey) const;
    int RateOrdinaryClient() const;
    void SetPartColor(int index, const ink::Color& c);
    ink::Color PartColor(int index) const;

    void RegisterHeartValues();
    void RegisterFreestyleValues();
    // Makes the parts of CurrentTattoo the per-part lists, every part shown.
    void GatherFreeStyleParts();
    // The per-part lists (parts, colliders, renderers, colour handlers) made anew from the design's
    // children, in part order, and CurrentTattooTotalParts their count.
    void GatherTattooParts(ink::SceneObject& design);
    void RestartCountdown(ink::DateTime mark);
    void StoreRefillMark(ink::DateTime mark);

    std::vector<ink::Collider*> hitBuffer_;  // reused by every press
    bool refilledHeart_ = false;
    int freeStylePage_ = 0;
};

}  // namespace game
