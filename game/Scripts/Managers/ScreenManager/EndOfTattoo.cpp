// The end of a tattoo: the finishing hand tool's sweep on the preview, rework, the end dialogue
// with the client's reaction and the stars, the best stars and the total, replay and next client,
// and the pictures of the unlock screen.
#include <algorithm>
#include <array>
#include <cctype>

#include "engine/platform/Clock.h"
#include "engine/platform/GameServices.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Managers/GalleryManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

using ID = ScreenManager::ScreenID;

namespace {

// Seconds for one leg of the finishing sweep. AnimateFinishHandTool both moves and waits by it, so
// the tool reaches a corner just as the next leg starts; eight legs take 3.2 seconds.
constexpr float kSweepStep = 0.4f;
// A star whose sound clip is missing still pops, over this long.
constexpr float kSilentStarPop = 0.4f;
constexpr int kStarsForHappy5th = 15;
// While the stars sound, the music steps back to this share of its volume.
constexpr float kMusicUnderStars = 0.4f;
constexpr ink::Color kNextClosed{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kOtherPlayersNone = "Nobody else has coloured this design yet.";
constexpr const char* kOtherPlayersOffline = "Other artists' colourings show when you are online.";

// Row is stars minus one, column is the variant. The bounds in ReactionFor and the 0 to 3 draw in
// OnEndGame are written as plain numbers, so a longer row needs both changed with it.
const std::array<std::array<const char*, 4>, 3> kReactions = {{
    {"Okay..", "Thank you.. I guess", "Uh..", "Nice try."},
    {"Good", "Decent-ish", "Not bad", "Looks good"},
    {"Amazing!!", "One of the best works!", "Sooo beautiful.", "Yay! Too good."},
}};

// The decimal number after the leading `prefix` characters ("C3" -> 3 with 'C'); nothing when the
// rest is empty, not all digits or too long to be an index.
std::optional<int> NumberAfter(const std::string& token, char prefix)
{
    // A whole run of the prefix is skipped, not just one character. A token made of nothing but
    // the prefix ends here, and the limit of three digits keeps the value at 999 or less, so the
    // sum below can't overflow an int.
    const std::size_t start = token.find_first_not_of(prefix);
    if (start == std::string::npos || token.size() - start > 3) return std::nullopt;
    int value = 0;
    for (std::size_t i = start; i < token.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) return std::nullopt;
        value = value * 10 + (token[i] - '0');
    }
    return value;
}

}  // namespace

// Returns null outside 1 to 3 stars or 0 to 3 variants, so callers have to test the result before
// using it as text.
const char* ScreenManager::ReactionFor(int stars, int variant)
{
    if (stars < 1 || stars > 3 || variant < 0 || variant > 3) return nullptr;
    return kReactions[stars - 1][variant];
}

// Turns an ID such as "C2 T1" into an index in TattoosToUnlock. Categories count from 1 and
// designs from 0, so "C1 T0" is index 0 and "C2 T1" is kDesignsPerCategory + 1. The
// "unlocked-designs" query does the reverse, and the two must stay in step.
std::optional<int> ScreenManager::UnlockPictureIndex(const std::string& ID)
{
    const auto tokens = SplitAtSpaces(ID);
    if (tokens.size() != 2) return std::nullopt;
    const std::optional<int> a = NumberAfter(tokens[0], 'C');
    const std::optional<int> b = NumberAfter(tokens[1], 'T');
    // Both optionals are tested before they are read. The design number stops below
    // kDesignsPerCategory; a larger one would otherwise land among the pictures of the next
    // category.
    if (!a || !b || *a < 1 || *a > kCategoryCount || *b >= kDesignsPerCategory) return std::nullopt;
    return (*a - 1) * kDesignsPerCategory + *b;
}

// ---- What input scripts can ask ----

void ScreenManager::RegisterEndOfTattooValues()
{
    auto& values = runtime().queries();
    using Answer = std::optional<std::string>;
    // The stars the end dialogue shows so far.
    values.Register("stars", *this, [this](const std::string&) -> Answer {
        // No answer is different from "0": nothing comes back while the dialogue is hidden, while
        // "0" means it is open and no star has popped yet.
        if (!EndGameScreen || !EndGameScreen->activeInHierarchy()) return std::nullopt;
        int n = 0;
        for (const auto& star : Stars) n += star && star->activeSelf();
        return std::to_string(n);
    });
    // Reads the button's interactable flag, which OnEndGame clears through closeNext, and not
    // whether the button is visible. The answer can therefore be "closed" before the dialogue has
    // brought the button in.
    values.Register("next", *this, [this](const std::string&) -> Answer {
        auto* button = NextTattooButton ? NextTattooButton->GetComponent<ink::Button>() : nullptr;
        if (!button) return std::nullopt;
        return std::string(button->interactable ? "open" : "closed");
    });
    // The unlock screen's count line, while the screen shows.
    values.Register("unlocked", *this, [this](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !gm->UnlocksScreen || !gm->UnlocksScreen->activeInHierarchy() || !gm->UnlockedCount ||
            !gm->UnlockedCount->gameObject().activeSelf())
            return std::nullopt;
        return gm->UnlockedCount->text;
    });
    // The designs whose pictures the unlock screen shows, in slot order ("C1 T1, C1 T3").
    values.Register("unlocked-designs", *this, [this](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !gm->UnlocksScreen || !gm->UnlocksScreen->activeInHierarchy()) return std::nullopt;
        std::string out;
        for (const auto& slot : TattooUnlockHolder) {
            if (!slot || !slot->gameObject().activeSelf()) continue;
            // A slot doesn't store its ID, so the design is found by looking for the picture that
            // is the slot's document. Empty entries are passed over, and a picture listed under
            // two indexes would be named twice.
            for (std::size_t k = 0; k < TattoosToUnlock.size(); ++k)
                if (TattoosToUnlock[k] && TattoosToUnlock[k] == slot->document) {
                    // Undoes the sum in UnlockPictureIndex: index kDesignsPerCategory + 1 gives
                    // category 2, design 1.
                    const int c = static_cast<int>(k) / kDesignsPerCategory + 1,
                              t = static_cast<int>(k) % kDesignsPerCategory;
                    out += (out.empty() ? "" : ", ") + ("C" + std::to_string(c) + " T" + std::to_string(t));
                }
        }
        return out;
    });
}

// ---- The preview ----

void ScreenManager::LeaveSparkle()
{
    // The copy hangs under StarsHolder, not under the tool. It thus stays where it was left while
    // the tool moves on, and goes out of sight with the holder or when OnReworkTattoo hides the
    // holder's children.
    ink::SceneObject& sparkle = scene().Instantiate(*FinishToolAnim, &StarsHolder->gameObject(), false);
    sparkle.transform().SetPosition(HandFinishTool->position());
    sparkle.transform().SetLocalScale({1, 1, 1});
    sparkle.SetActive(true);
    // It twinkles until the scene reloads.
    auto& tweens = runtime().tweens();
    tweens.Scale(sparkle, {1.35f, 1.35f, 1}, 0.45f).SetLocal().SetLoops(-1, ink::LoopType::PingPong);
    tweens.Rotate(sparkle, 45, 0.9f).SetLocal().SetLoops(-1, ink::LoopType::PingPong);
}

// Sweeps the tool from the top right corner of the design to the bottom right in eight crossing
// legs, with a sparkle left at each of the seven turns between them. Each leg ends a quarter of
// the half height lower: with ey at 100 the legs end at 75, 50, 25, 0, -25, -50, -75 and -100.
ink::Routine ScreenManager::AnimateFinishHandTool()
{
    ink::Ref<ink::Transform> hand = HandFinishTool;
    ink::Ref<ink::Transform> holder = StarsHolder;
    // Without a renderer the bounds are empty, both half sizes are zero, and the tool stays at the
    // middle for the length of the sweep.
    auto* drawn = GM->CurrentTattoo->gameObject().GetComponent<ink::Renderer>();
    const ink::Rect b = drawn ? drawn->bounds() : ink::Rect{};
    const float ex = b.w * 0.5f, ey = b.h * 0.5f;
    const float t = kSweepStep;
    auto& tweens = runtime().tweens();
    // The positions are measured from the middle of the body part's place (the origin of the tool's
    // parent), so the zig-zag covers the design wherever the screen puts the body part.
    auto moveTo = [&](float x, float y, float z) { tweens.Move(*hand, {x, y, z}, t).SetLocal(); };

    hand->SetLocalPosition({ex, ey, 1});
    hand->gameObject().SetActive(true);
    moveTo(-ex, 0.75f * ey, 0.4f);
    co_await ink::WaitSeconds(t);
    LeaveSparkle();
    moveTo(ex, 0.5f * ey, 1);
    co_await ink::WaitSeconds(t);
    LeaveSparkle();
    moveTo(-ex, 0.25f * ey, 1);
    co_await ink::WaitSeconds(t);
    LeaveSparkle();
    moveTo(ex, 0, 1);
    co_await ink::WaitSeconds(t);
    moveTo(-ex, -0.25f * ey, 1);
    LeaveSparkle();
    co_await ink::WaitSeconds(t);
    LeaveSparkle();
    moveTo(ex, -0.5f * ey, 1);
    co_await ink::WaitSeconds(t);
    LeaveSparkle();
    moveTo(-ex, -0.75f * ey, 0.4f);
    co_await ink::WaitSeconds(t);
    moveTo(ex, -ey, 0.4f);
    LeaveSparkle();
    co_await ink::WaitSeconds(t);
    hand->gameObject().SetActive(false);
    // The sparkles are left on show for three more seconds; hiding their holder then takes them
    // all away at once.
    co_await ink::WaitSeconds(3.0f);
    holder->gameObject().SetActive(false);
}

void ScreenManager::OnReworkTattoo()
{
    CurrentScreen = ID::ColoringScreen;
    if (IsTutorial)
        HideBanner();
    else
        ShowBanner();
    ClickSound();
    if (!IsFreestyle) {
        if (GM->InAreaCollider) GM->InAreaCollider->gameObject().SetActive(false);
        if (DescriptionDialogue) DescriptionDialogue->gameObject().SetActive(true);
    }
    ColorPallete->SetActive(true);
    DoneButton2->SetActive(true);
    // Clears the sparkles of the last sweep one by one, so they don't come back when the holder is
    // shown again.
    for (ink::SceneObject* child : StarsHolder->gameObject().children()) child->SetActive(false);
    // The machine returns only in its own colouring mode; other modes get the palette and the done
    // button alone.
    if (GameManager::CurrentColoringMode == GameManager::ColorMode::InkMachine && InkMachine)
        InkMachine->SetActive(true);
    PreviewScreen->SetActive(false);
}

// ---- Completing ----

void ScreenManager::KeepWorkInGallery()
{
    // Work done in the tutorial is not kept. A freestyle work goes in with its design string and
    // category name, a client's work under the client's name.
    if (IsTutorial || !Gallery || !GM) return;
    GameManager& gm = *GM;
    if (IsFreestyle) {
        std::string category;
        for (const auto& record : gm.TattooManager)
            if (static_cast<int>(record.MyCategoryID) == gm.SelectedCategory) category = record.CategoryName;
        Gallery->KeepWork(gm.ReturnResetTattooString(), category);
        return;
    }
    const int idx = gm.FindClientIndex();
    // A client that isn't found gives an index outside the list; the work is still kept, with an
    // empty name.
    const std::string name = idx >= 0 && idx < static_cast<int>(gm.Levels.size()) ? gm.Levels[idx].Name : "";
    Gallery->KeepWork("", name);
}

// Must start with CurrentScreen still at the preview, since that value decides whether the work is
// kept, and it is overwritten a few lines down. Then it closes the colouring, opens the end
// dialogue and stores the stars. The dialogue runs on as a routine after this method has returned.
void ScreenManager::OnEndGame()
{
    GameManager& gm = *GM;
    // The finished work goes into the gallery as the preview shows it, before anything moves.
    if (CurrentScreen == ID::PreviewScreen) KeepWorkInGallery();
    gm.History.Clear();
    CurrentScreen = ID::EndGameScreen;
    HideBanner();
    LogEvent(GameEvents::LevelCompleted);
    // A finished freestyle design is kept too, so that it opens again as it was left.
    gm.OnEndGame();
    // Freestyle has no client to please, so it leaves here for the category screen, with no
    // rating, dialogue or stars.
    if (gm.IsFreeStyling) {
        OnFSCategoryClick();
        return;
    }
    if (InkMachine) InkMachine->SetActive(false);
    PreviewScreen->SetActive(false);
    EndGameScreen->SetActive(true);
    BodyParts->SetActive(false);
    DescriptionObject->SetActive(false);
    if (!IsTutorial) {
        // The colourings the design selection showed come along into the panel.
        PlaceOtherPlayers(OtherPlayersPlaces);
        // Counted once and used for both the message and the button: the line of text shows
        // exactly when there is nothing to view.
        const int shown = OtherPlayersShown();
        if (OtherPlayersNone) {
            OtherPlayersNone->text = shown > 0 ? "" : IsOffline ? kOtherPlayersOffline : kOtherPlayersNone;
            OtherPlayersNone->gameObject().SetActive(shown == 0);
        }
        if (OtherPlayersTattooBG) OtherPlayersTattooBG->SetActive(true);
        if (ViewOtherPlayers) {
            ViewOtherPlayers->SetActive(true);
            SetButtonInteractable(*ViewOtherPlayers, shown > 0);
        }
    }

    // Used again at the end as the key for the stored stars. A negative index skips both the
    // portrait and the storing, but the dialogue still plays.
    const int idx = gm.FindClientIndex();
    if (idx >= 0 && idx < static_cast<int>(gm.Levels.size()))
        ShowArtwork(*ProfilePic, gm.Levels[idx].PhotoArt);
    // The star display has three slots: whatever the rating says, 1 to 3 are shown and stored. A
    // rating that fails (a client missing from the catalogue) is logged and counts as one star, so
    // the dialogue still ends with its buttons.
    int rated = 1;
    ink::Guarded("RetrieveStarsForTattoo", [&] { rated = gm.RetrieveStarsForTattoo(); });
    const int stars = std::clamp(rated, 1, 3);

    ink::Clock* clock = runtime().services().clock;
    const int variant = clock ? clock->RandomRange(0, 4) : std::uniform_int_distribution<int>(0, 3)(r);
    // The text has to be in the label before the routine starts, because the routine reads it from
    // there, empties the label and types it back.
    if (const char* line = ReactionFor(stars, variant)) ClientDialogue->text = line;
    // Ends a run that is still going; two at once would type into the same labels and scale the
    // same stars.
    StopRoutine("AnimateEndGameDialogue");
    StartRoutine("AnimateEndGameDialogue", AnimateEndGameDialogue(stars));
    TriggerLevelEnterExit(gm.CurrentLevelUsed, false);

    // The next client is only offered when it is open: after the last client there is none.
    auto closeNext = [this] {
        SetButtonInteractable(*NextTattooButton, false);
        NextTattooIndicator->color = kNextClosed;
    };
    if (gm.CurrentLevelUsed >= static_cast<int>(gm.Levels.size())) closeNext();
    // Only a full three stars levels up. One or two stars close the next client and play the other
    // sound.
    if (stars == 3) {
        if (gm.AchM) gm.AchM->ReportAchievement(GPGSIds::achievement_first_happy_customer);
        if (gm.SoundM) gm.SoundM->PlayEndGameNotification();
        gm.LevelUp();
    } else {
        closeNext();
        if (gm.SoundM) gm.SoundM->PlayEndGameNotificationLose();
    }

    // Best stars per client, and the total: they only grow.
    if (idx < 0) return;
    auto& prefs = Prefs();
    const std::string key = PrefKeys::LevelStars(idx);
    const int old = prefs.GetInt(key);
    // An equal or worse replay changes nothing, and the leaderboard isn't updated either.
    if (stars <= old) return;
    prefs.SetInt(key, stars);
    // Adding just the gain keeps the total equal to the sum of the best stars: going from 2 to 3
    // with a total of 7 makes it 8, not 10.
    const int total = prefs.GetInt(PrefKeys::TotalStars) + (stars - old);
    prefs.SetInt(PrefKeys::TotalStars, total);
    if (total == kStarsForHappy5th && gm.AchM)
        gm.AchM->ReportAchievement(GPGSIds::achievement_happy_5th_customer);
    if (gm.DBManager) {
        ink::GameServices* services = runtime().services().gameServices;
        const std::string name = services ? services->UserName() : std::string();
        const std::string fbid = gm.FBManager ? gm.FBManager->FBID : std::string();
        gm.DBManager->UpdateLeaderboard(fbid, name, total);
    }
}

// Plays the dialogue in strict order: the box pops, the speech bubble fills, the reaction is
// typed, the stars sound, the comment is typed, and the buttons come last. They stay hidden until
// then, so nobody can leave halfway through by pressing them.
ink::Routine ScreenManager::AnimateEndGameDialogue(int NumberOfStars)
{
    ink::Ref<ink::SceneObject> box = EndGameDialogueBox;
    ink::Ref<ink::Image> speech = ClientDialogueTextbox;
    ink::Ref<ink::TextLabel> reaction = ClientDialogue;
    ink::Ref<ink::TextLabel> comment = TattooComments;
    auto& tweens = runtime().tweens();
    // The order here is the order in which the buttons appear.
    const std::array<ink::Ref<ink::SceneObject>, 3> buttons = {ClientListButton, ResetTattooButton,
                                                               NextTattooButton};

    box->transform().SetLocalScale({0, 0, 1});
    speech->fillAmount = 0;
    for (auto& b : buttons) b->SetActive(false);
    // Both texts are copied out before the labels are emptied, as the labels are the only place
    // this routine gets them from.
    const std::string reactionText = reaction->text;
    const std::string commentText = comment->text;
    reaction->text.clear();
    comment->text.clear();

    tweens.Scale(*box, {1.2f, 1.2f, 1}, 0.25f);
    co_await ink::WaitSeconds(0.25f);
    tweens.Scale(*box, {1, 1, 1}, 0.25f);
    co_await ink::WaitSeconds(0.25f);

    while (speech->fillAmount < 1) {
        // The cap makes the bubble end at exactly 1 even if the tenths don't add up evenly.
        speech->fillAmount = std::min(1.0f, speech->fillAmount + 0.1f);
        co_await ink::WaitSeconds(0.01f);
    }
    for (const char c : reactionText) {
        reaction->text += c;
        co_await ink::WaitSeconds(0.01f);
    }

    SoundManager* sound = GM->SoundM.get();
    ink::AudioSource* music = sound && sound->BackgroundSource ? sound->BackgroundSource.get() : nullptr;
    // Remembered so that the music can be put back after the last star; a volume of 0.5 drops to
    // 0.2 in between.
    const float musicVolume = music ? music->volume : 1;
    if (music) music->volume = musicVolume * kMusicUnderStars;
    for (int j = 0; j < NumberOfStars && j < static_cast<int>(Stars.size()); ++j) {
        const ClipPtr clip = sound && j < static_cast<int>(sound->StarNotifications.size())
                                 ? sound->StarNotifications[j]
                                 : nullptr;
        ink::SceneObject& star = *Stars[j];
        star.transform().SetLocalScale({2.5f, 2.5f, 1});
        star.SetActive(true);
        // A star shrinks into place for as long as its clip lasts, but the next one starts after
        // half a second in any case, so long pops overlap.
        tweens.Scale(star, {1, 1, 1}, clip && clip->length() > 0 ? clip->length() : kSilentStarPop);
        if (clip) sound->PlayStarSound(j);
        co_await ink::WaitSeconds(0.5f);
    }
    if (music) music->volume = musicVolume;

    for (const char c : commentText) {
        comment->text += c;
        co_await ink::WaitSeconds(0.01f);
    }

    // Enlarged while still hidden, so each button is already at 1.2 when it appears and settles
    // from there.
    for (auto& b : buttons) b->transform().SetLocalScale({1.2f, 1.2f, 1});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->SetActive(true);
        tweens.Scale(*buttons[i], {1, 1, 1}, 0.15f);
        if (i + 1 < buttons.size()) co_await ink::WaitSeconds(0.15f);
    }
}

// ---- Replay and next client ----

void ScreenManager::OnReplaySameTattoo()
{
    StartRoutine("ShowResetConfirmationDialogue", ShowResetConfirmationDialogue());
}

ink::Routine ScreenManager::ShowResetConfirmationDialogue()
{
    if (GM->SoundM) GM->SoundM->PlayResetSound();
    // Cancelling goes back to the screen the confirmation opened over (the end dialogue or the
    // pause dialogue).
    SaveScreen(ID::ResetScreen);
    co_await ink::NextFrame();
    ResetDialogue->SetActive(true);
}

void ScreenManager::OnReset()
{
    ClickSound();
    LogEvent(GameEvents::Reset);
    // Taken before the reset, so the stored string and the one handed to ResetTattoo are the same.
    const std::string s = GM->ReturnResetTattooString();
    Prefs().SetString(PrefKeys::TattooReset, s);
    GM->ResetTattoo(s);
    OnClientListClick();
}

void ScreenManager::OnResetCancel()
{
    ClickSound();
    // Pairs with the SaveScreen in ShowResetConfirmationDialogue; both must use the same screen
    // ID.
    RestoreScreen(ID::ResetScreen);
    ResetDialogue->SetActive(false);
}

void ScreenManager::OnNextClick()
{
    // The tutorial starts the scene afresh instead, and stores nothing for a next client.
    if (IsTutorial) {
        scene().RequestReload();
        return;
    }
    ClickSound();
    Prefs().SetString(PrefKeys::GetNextLevel, GM->ReturnResetTattooString());
    OnClientListClick();
}

// ---- Other players' colourings ----

int ScreenManager::OtherPlayersShown() const
{
    int shown = 0;
    if (GM)
        for (const auto& slot : GM->OtherPlayersTattoo) shown += slot && slot->gameObject().activeSelf();
    return shown;
}

// Moves the colourings between the panel and the closer view by giving them new parents; nothing
// is copied, so they are in one view at a time. The shortest of the three lists sets how many
// move.
void ScreenManager::PlaceOtherPlayers(const std::vector<ink::Ref<ink::Transform>>& places)
{
    if (!GM) return;
    const std::size_t n = std::min({places.size(), GM->OtherPlayersTattoo.size(), GM->OtherPlayersDP.size()});
    for (std::size_t i = 0; i < n; ++i) {
        ink::Transform* slot = GM->OtherPlayersTattoo[i].get();
        ink::Image* picture = GM->OtherPlayersDP[i].get();
        // The frame sits two levels above the picture. An entry lacking any of these parts is left
        // where it is.
        ink::SceneObject* holder = picture ? picture->gameObject().parent() : nullptr;
        ink::SceneObject* frame = holder ? holder->parent() : nullptr;
        if (!slot || !frame || !places[i]) continue;
        // The frame keeps its place beside its design.
        const ink::Vec3 beside = frame->transform().localPosition() - slot->localPosition();
        // The offset is read before the slot moves. With the slot at (10, 0) and the frame at (10,
        // -50) it is (0, -50), and since the slot lands on the origin, the next move finds the
        // same offset again.
        slot->gameObject().SetParent(&places[i]->gameObject(), false);
        slot->SetLocalPosition({0, 0, 0});
        frame->SetParent(&places[i]->gameObject(), false);
        frame->transform().SetLocalPosition(beside);
    }
}

void ScreenManager::OnViewOtherPlayers()
{
    if (OtherPlayersShown() == 0 || !OtherPlayersCloser) return;
    ClickSound();
    PlaceOtherPlayers(OtherPlayersCloserPlaces);
    OtherPlayersCloser->SetActive(true);
}

// Does nothing unless the closer view is open, so an extra call neither clicks nor moves the
// colourings.
void ScreenManager::CloseOtherPlayers()
{
    if (!OtherPlayersCloser || !OtherPlayersCloser->activeSelf()) return;
    ClickSound();
    PlaceOtherPlayers(OtherPlayersPlaces);
    OtherPlayersCloser->SetActive(false);
}

// ---- The unlock screen's pictures ----

void ScreenManager::UnlockedTattoo(const std::string& ID, int index)
{
    const std::optional<int> picture = UnlockPictureIndex(ID);
    // An ID can be well formed and still point past the pictures that are loaded, so the list size
    // is checked as well.
    if (!picture || *picture >= static_cast<int>(TattoosToUnlock.size())) {
        ink::Log::Error("unlocked \"" + ID + "\" names no design; its picture is skipped");
        return;
    }
    // The slot is only switched on after both checks, so a skipped picture doesn't leave an empty
    // slot showing.
    if (index < 0 || index >= static_cast<int>(TattooUnlockHolder.size()) || !TattooUnlockHolder[index]) {
        ink::Log::Error("no unlock slot " + std::to_string(index) + " for " + ID +
                        "; its picture is skipped");
        return;
    }
    ink::VectorImage& slot = *TattooUnlockHolder[index];
    slot.gameObject().SetActive(true);
    ShowArtwork(slot, TattoosToUnlock[*picture]);
}

}  // namespace game
