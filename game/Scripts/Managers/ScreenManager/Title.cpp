// The title screen's animations (the outline's colours, the mode glows, the blinking blobs) and
// the entry into each mode, with the reopen intents a scene reload brings.
#include <algorithm>

#include "engine/ui/Outline.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

using ID = ScreenManager::ScreenID;

namespace {

// Alphas move in steps of a tenth or a hundredth; they stay within 0..1.
void SetAlpha(ink::Image& image, float a)
{
    image.color.a = std::clamp(a, 0.0f, 1.0f);
}

// Linear mix of all four channels: t = 0 gives a, t = 1 gives b. Nothing here limits t, so the
// caller has to keep it within 0..1.
ink::Color Blend(const ink::Color& a, const ink::Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// `blobs` lists the indices whose blink is running, and `r` feeds the random picks in
// TriggerBlobBlink; both are reset before BlobGlow starts that routine.
void ScreenManager::TriggerAllTitleAnims()
{
    blobs.clear();
    r.seed(RandomSeed());
    ModeGlows();
    if (!colors.empty()) nextIndex = (currentIndex + 1) % static_cast<int>(colors.size());
    BlobGlow();
}

void ScreenManager::TitleAnimation()
{
    const int n = static_cast<int>(colors.size());
    // Without colours the modulo below would divide by zero.
    if (n == 0) return;
    timer += runtime().time().deltaTime;
    // The colour just reached becomes the start of the next blend as t falls back to 0, so the
    // outline shows no jump. With three colours, the pair (1, 2) is followed by (2, 0).
    if (timer > changeColourTime) {
        timer = 0;
        currentIndex = (currentIndex + 1) % n;
        nextIndex = (currentIndex + 1) % n;
    }
    // With an interval of 2 s and the timer at 0.5, t is 0.25, a quarter of the way to the next
    // colour. An interval of 0 or less skips the division and shows the next colour in full.
    const float t = changeColourTime > 0 ? std::clamp(timer / changeColourTime, 0.0f, 1.0f) : 1.0f;
    if (TitleOutline) TitleOutline->effectColor = Blend(colors.at(currentIndex), colors.at(nextIndex), t);
}

void ScreenManager::TitleGlow()
{
    if (!colors.empty()) nextIndex = (currentIndex + 1) % static_cast<int>(colors.size());
}

void ScreenManager::ModeGlows()
{
    // Stopping the old routine first keeps a single loop on the two glows; two at once would pull
    // the alphas against each other.
    StopRoutine("TriggerModeGlows");
    StartRoutine("TriggerModeGlows", TriggerModeGlows());
}

ink::Routine ScreenManager::TriggerModeGlows()
{
    // The two glows trade places, rest a second, and trade back, for as long as the scene lives.
    if (!ClienteleModeGlow || !FreestyleModeGlow) co_return;
    for (;;) {
        // Only the clientele glow's alpha decides when a swap ends; the freestyle glow just gets
        // the opposite step. The clamp in SetAlpha stops at exactly 1 or 0 whatever the rounding
        // of the 0.1 steps, so both loops end, after about ten steps for a full swap.
        while (ClienteleModeGlow->color.a < 1) {
            SetAlpha(*ClienteleModeGlow, ClienteleModeGlow->color.a + 0.1f);
            SetAlpha(*FreestyleModeGlow, FreestyleModeGlow->color.a - 0.1f);
            // The pause is five times the current frame's length, so the pace follows the frame
            // rate: at 60 frames a second a step comes about every 0.083 s.
            co_await ink::WaitSeconds(5 * runtime().time().deltaTime);
        }
        co_await ink::WaitSeconds(1);
        while (ClienteleModeGlow->color.a > 0) {
            SetAlpha(*ClienteleModeGlow, ClienteleModeGlow->color.a - 0.1f);
            SetAlpha(*FreestyleModeGlow, FreestyleModeGlow->color.a + 0.1f);
            co_await ink::WaitSeconds(5 * runtime().time().deltaTime);
        }
        co_await ink::WaitSeconds(1);
    }
}

void ScreenManager::BlobGlow()
{
    StartRoutine("TriggerBlobBlink", TriggerBlobBlink(static_cast<int>(DiscoBlobs.size())));
}

ink::Routine ScreenManager::TriggerBlobBlink(int blobcount)
{
    // The distribution below needs a lower bound no greater than its upper one, and with no blobs
    // the upper one would be -1.
    if (blobcount <= 0) co_return;
    for (;;) {
        // One round picks a blob, `ns`, and a pause of 0 to 19 frame lengths. If that blob is
        // still blinking, the round starts nothing new.
        const int ns = std::uniform_int_distribution<int>(0, blobcount - 1)(r);
        const int a = std::uniform_int_distribution<int>(0, 19)(r);
        for (int i = 0; i < blobcount; ++i) {
            const bool running = std::find(blobs.begin(), blobs.end(), i) != blobs.end();
            if (i == ns && !running) {
                // The index is listed before the routine starts, so later rounds neither restart
                // this blob nor reset its alpha until TriggerIndividualAnimation takes the index
                // out.
                blobs.push_back(ns);
                StartRoutine("TriggerIndividualAnimation", TriggerIndividualAnimation(DiscoBlobs.at(ns), ns));
            } else if (!running && DiscoBlobs.at(i)) {
                SetAlpha(*DiscoBlobs.at(i), 0.3f);
            }
        }
        co_await ink::WaitSeconds(a * runtime().time().deltaTime);
    }
}

ink::Routine ScreenManager::TriggerIndividualAnimation(ink::Ref<ink::Image> effectedblob, int ns)
{
    // The blob shrinks and fades out, then grows back to its resting alpha and size (kept exactly,
    // so that blinks never add up to a drift).
    if (!effectedblob) co_return;
    // This must be read before the first step and while no other blink moves the same blob, or a
    // shrunken size would become the resting one.
    const ink::Vec3 rest = effectedblob->transform().localScale();
    // Alpha and the x and y scale move by the same amount: from alpha 0.3 the fade takes about
    // thirty steps, and a scale of 1 shrinks to about 0.7.
    auto step = [](ink::Image& blob, float da) {
        SetAlpha(blob, blob.color.a + da);
        ink::Vec3 s = blob.transform().localScale();
        blob.transform().SetLocalScale({s.x + da, s.y + da, s.z});
    };
    // The reference is tested again after each wait, since the blob may be destroyed while the
    // routine is suspended.
    while (effectedblob && effectedblob->color.a > 0) {
        step(*effectedblob, -0.01f);
        co_await ink::WaitSeconds(runtime().time().deltaTime);
    }
    co_await ink::WaitSeconds(runtime().time().deltaTime);
    // The small margin absorbs rounding: many additions of 0.01 can end a hair under 0.3, and
    // without it one more step would overshoot.
    while (effectedblob && effectedblob->color.a < 0.3f - 1e-4f) {
        step(*effectedblob, 0.01f);
        co_await ink::WaitSeconds(runtime().time().deltaTime);
    }
    if (effectedblob) {
        SetAlpha(*effectedblob, 0.3f);
        effectedblob->transform().SetLocalScale(rest);
    }
    // Frees the index, so that TriggerBlobBlink can pick this blob again.
    blobs.erase(std::remove(blobs.begin(), blobs.end(), ns), blobs.end());
}

// Types the label's own text out again, one char every 0.01 s or slower, so 50 chars take at least
// half a second. `origin` must be set on entry; if it goes away later, the typing just ends.
ink::Routine ScreenManager::AnimationText(ink::Ref<ink::TextLabel> origin)
{
    const std::string text = origin->text;
    origin->text.clear();
    for (char c : text) {
        if (!origin) co_return;
        origin->text += c;
        co_await ink::WaitSeconds(0.01f);
    }
}

void ScreenManager::OnClienteleModeSelect(bool ShowTransistion)
{
    CallScreenTransistion(ShowTransistion);
    if (ClientIndicator) ClientIndicator->SetActive(false);
    LogEvent(GameEvents::ClientGameMode);
    // The lesson moves on only if step 1 ran last; at any other step the call leaves the tutorial
    // as it is.
    if (IsTutorial) {
        HideBanner();
        OnClienteleSelectTutorialComplete();
    }
}

void ScreenManager::OnFreeStyle(bool ShowTransistion)
{
    // The panels take no presses: a second press while they cover the title changes nothing.
    if (IsRoutineRunning("FreeStyleTransistion")) return;
    Prefs().SetInt(PrefKeys::NewFSUnlocks, 0);
    LogEvent(GameEvents::FreestyleGameMode);
    if (FSNewUnlocksIndicator) FSNewUnlocksIndicator->SetActive(false);
    HideBanner();
    CurrentScreen = ID::FreestyleCategoryScreen;
    ShowProfileStats();
    IsFreestyle = true;
    // This name must match the one tested at the top, or a second press would start a second
    // transition.
    StartRoutine("FreeStyleTransistion", FreeStyleTransistion(ShowTransistion));
}

void ScreenManager::TriggerClienteleModeSelect()
{
    GameManager& gm = *GM;
    auto& prefs = Prefs();
    HideBanner();
    CurrentScreen = ID::ClienteleScreen;
    ShowProfileStats();
    // Pages of six, rounded up: 13 clients give (13 + 5) / 6 = 3. It must be set before the
    // intents are followed, because ClientTileOnPages searches this many pages.
    ScreenNumber = (static_cast<int>(gm.Levels.size()) + 5) / 6;
    CurrentClientScreenID = 0;
    TitleScreen->SetActive(false);
    for (auto& layer : GameplayScreen)
        if (layer) layer->SetActive(true);
    LevelSelectScreen->SetActive(true);
    Leaderboard->SetActive(false);
    gm.TriggerGameplayStart();
    IsFreestyle = false;
    CheckForTapButtonChanges();

    // Each intent is deleted as soon as it is read, so a failure later never replays it.
    const std::string replay = prefs.GetString(PrefKeys::TattooReset);
    if (!replay.empty()) prefs.DeleteKey(PrefKeys::TattooReset);
    if (replay.empty() || !FollowReplayIntent(replay)) {
        RefreshGameServicesIcons();
        if (GoogleLeaderBoard) GoogleLeaderBoard->SetActive(SignedInToGameServices());
        if (GenericUIScreen) GenericUIScreen->SetActive(true);
        // `cnter` goes up once for each of the two intents that is absent or cannot be followed.
        // Counted from 0, it reaches 2 only when neither has opened a client, and only then can
        // the rating prompt show.
        ++cnter;
    }

    const std::string next = prefs.GetString(PrefKeys::GetNextLevel);
    if (!next.empty()) prefs.DeleteKey(PrefKeys::GetNextLevel);
    if (next.empty() || !FollowNextClientIntent(next)) {
        for (std::size_t d = 0; d < ClientPageNotification.size(); ++d) {
            ink::Image& dot = *ClientPageNotification[d];
            dot.transform().SetLocalScale(d == 0 ? ink::Vec3{1.4f, 1.4f, 1} : ink::Vec3{1, 1, 1});
            dot.color = d == 0 ? ink::Color{1, 0.39f, 0, 1} : ink::Color::White();
        }
        ++cnter;
    }

    if (cnter == 2 && prefs.GetString(PrefKeys::RemindRate) == "ShowRate" && RateMyApp)
        RateMyApp->SetActive(true);
}

namespace {

// A reopen intent's value is a save key: a client code, a category code and a design ("T0".."T3").
struct IntentTarget
{
    int clientId = -1;
    std::string category, design;
};

// `tokens` is overwritten even when the key is rejected, so callers that pass a member must clear
// it on failure.
std::optional<IntentTarget> ReadSaveKey(const GameManager& gm, const std::string& saveKey,
                                        std::vector<std::string>& tokens)
{
    tokens = SplitAtSpaces(saveKey);
    if (tokens.size() != 3) return std::nullopt;
    IntentTarget t;
    t.clientId = gm.ConvertStringToClientID(tokens[0]);
    const bool knownClient = std::any_of(gm.Levels.begin(), gm.Levels.end(), [&](const LevelManager& l) {
        return static_cast<int>(l.MyID) == t.clientId;
    });
    const int category = CategoryFromCode(tokens[1]);
    const bool knownCategory = category >= 0 && category < kCategoryCount;
    // Exactly two characters are accepted, so a design number has a single digit: "T10" fails on
    // its length.
    const bool knownDesign = tokens[2].size() == 2 && tokens[2][0] == 'T' && tokens[2][1] >= '0' &&
                             tokens[2][1] < '0' + kDesignsPerCategory;
    if (!knownClient || !knownCategory || !knownDesign) return std::nullopt;
    t.category = tokens[1];
    t.design = tokens[2];
    return t;
}

}  // namespace

// The six tiles are shared by all pages, so each page has to be loaded before its ids can be
// compared. On success the found page stays loaded and the returned tile shows the client; on
// failure the last page searched is left showing.
ClientInfoManager* ScreenManager::ClientTileOnPages(int clientId, int& page, int& tile)
{
    GameManager& gm = *GM;
    const int clients = static_cast<int>(gm.Levels.size());
    for (int p = 0; p < ScreenNumber; ++p) {
        gm.LoadClients(p);
        for (int i = 0; i < 6; ++i) {
            const int level = p * 6 + i;
            // Skips tiles beyond the last client, whatever id they hold: with 13 clients, page 2
            // has only tile 0 (level 12).
            if (level < clients && static_cast<int>(gm.ClientTemplates.at(i)->MyClientID) == clientId) {
                page = p;
                tile = i;
                return gm.ClientTemplates.at(i).get();
            }
        }
    }
    return nullptr;
}

bool ScreenManager::FollowReplayIntent(const std::string& saveKey)
{
    std::optional<IntentTarget> target = ReadSaveKey(*GM, saveKey, tattooreset);
    int page = 0, tile = 0;
    ClientInfoManager* chosen = target ? ClientTileOnPages(target->clientId, page, tile) : nullptr;
    // Only a client the player has reached can be replayed.
    if (!chosen || !chosen->TileButton || !chosen->TileButton->interactable) {
        ink::Log::Error("replay intent \"" + ink::LogExcerpt(saveKey) +
                        "\" names no open client design; the client list opens");
        tattooreset.clear();
        // The search may have left another page loaded, so the list goes back to its first one.
        GM->LoadClients(0);
        return false;
    }
    // Set before the tile is opened, so the category and design are in place while OnLevelSelect
    // runs.
    TattooResetIndex = {target->category, target->design};
    chosen->OnLevelSelect(false);
    return true;
}

bool ScreenManager::FollowNextClientIntent(const std::string& saveKey)
{
    GameManager& gm = *GM;
    std::optional<IntentTarget> target = ReadSaveKey(gm, saveKey, tattooreset);
    int page = 0, tile = 0;
    if (target && ClientTileOnPages(target->clientId, page, tile)) {
        // Zero-based index of the client after the found one: page 1, tile 2 is level 8, so the
        // next is 9.
        const int nextLevel = page * 6 + tile + 1;
        // Crossing a page: from page 0, tile 5, the next level is 6, which is tile 0 of page 1.
        // That page must be loaded before its tile is read below.
        if (tile == 5 && nextLevel < static_cast<int>(gm.Levels.size())) {
            ++page;
            tile = 0;
            gm.LoadClients(page);
        } else {
            ++tile;
        }
        ClientInfoManager& next = *gm.ClientTemplates.at(tile);
        // The next client must exist and be open; after the last client the list is where to go.
        if (nextLevel < static_cast<int>(gm.Levels.size()) && next.TileButton &&
            next.TileButton->interactable) {
            gm.ClientScreenIndex = page;
            next.OnLevelSelect(false);
            HideBanner();
            return true;
        }
    }
    ink::Log::Error("next-client intent \"" + ink::LogExcerpt(saveKey) +
                    "\" names no open next client; the client list opens");
    tattooreset.clear();
    gm.LoadClients(0);
    return false;
}

}  // namespace game
