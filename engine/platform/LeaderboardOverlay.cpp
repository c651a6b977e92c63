/*
 * Draws a leaderboard panel as an overlay in the scene and manages its closing. The hook set by
 * DrawLeaderboardPanels receives each panel and builds the widgets from it once, so later scores
 * need a new panel. The close button and the back key both end in Close, and the back key stays
 * held from Awake to OnDestroy.
 */
#include "engine/platform/LeaderboardOverlay.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputBlocker.h"
#include "engine/platform/AchievementsOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayWidgets.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/TextLabel.h"

namespace ink {
namespace {

using namespace overlay;

constexpr Color kMuted{0.78f, 0.8f, 0.86f, 1};
constexpr Color kNote{0.45f, 0.45f, 0.48f, 1};

}  // namespace

std::string LeaderboardScoreText(const LeaderboardPanel& panel)
{
    // The dash keeps "no score" apart from a real score of 0.
    return panel.best ? std::to_string(*panel.best) : std::string("-");
}

std::string LeaderboardNoteText(const LeaderboardPanel& panel)
{
    // Tested first, because a signed-out panel has no best score either and would get the wrong
    // note.
    if (!panel.signedIn) return "Sign in to put your score on this leaderboard";
    if (!panel.best) return "No score reported yet";
    // The first ten characters of "YYYY-MM-DD HH:MM:SS" are the date.
    return "Your best, reported on " + panel.reportedAt.substr(0, 10);
}

void LeaderboardOverlay::Awake()
{
    Input::Of(runtime()).HoldBackKey();
    holdsBackKey_ = true;
}

void LeaderboardOverlay::OnDestroy()
{
    // The flag pairs each release with the hold taken in Awake.
    if (holdsBackKey_) Input::Of(runtime()).ReleaseBackKey();
    holdsBackKey_ = false;
}

void LeaderboardOverlay::Update()
{
    if (!closed_ && Input::Of(runtime()).heldBackKeyDown()) Close();
}

void LeaderboardOverlay::Close()
{
    if (closed_) return;
    // Set before Destroy, so a repeated Close does nothing and Showing skips this overlay even
    // while its object still exists.
    closed_ = true;
    // The component sits on the backdrop, a child, so destruction starts from the root.
    scene().Destroy(RootOf(gameObject()));
}

LeaderboardOverlay* LeaderboardOverlay::Showing(const Scene& scene)
{
    for (LeaderboardOverlay* o : scene.FindComponents<LeaderboardOverlay>())
        if (!o->closed()) return o;
    return nullptr;
}

LeaderboardOverlay& BuildLeaderboardOverlay(Scene& s, const LeaderboardPanel& panel)
{
    // Closes the overlay already up, so a new panel replaces it rather than stacking.
    if (LeaderboardOverlay* up = LeaderboardOverlay::Showing(s)) up->Close();

    SceneObject& root = Root(s, "Game services: leaderboard", kGameServicesSortOrder);
    SceneObject& backdrop = Element(s, "backdrop", root, {0, 0}, Runtime::kCanvasReference);
    SpanScreen(backdrop);
    backdrop.AddComponent<Image>().color = kBackdrop;
    backdrop.AddComponent<InputBlocker>();
    auto& overlay = backdrop.AddComponent<LeaderboardOverlay>();

    Text(s, "title", backdrop, {0, 830}, {960, 110}, "Leaderboard", 76, kWhite, true);
    overlay.nameLabel = &Text(s, "name", backdrop, {0, 735}, {960, 70}, panel.name, 44, kBadge, true);
    // Three cases: signed out, signed in without a name, and signed in with one.
    std::string who = "Not signed in";
    if (panel.signedIn) who = panel.userName.empty() ? "Signed in" : "Signed in as " + panel.userName;
    overlay.signedInLabel = &Text(s, "signed in", backdrop, {0, 660}, {960, 64}, who, 40, kMuted);

    Image& card = Box(s, "score", backdrop, {0, 200}, {820, 520}, kPaper);
    overlay.scoreLabel = &Text(s, "best", card.gameObject(), {0, 60}, {760, 240}, LeaderboardScoreText(panel),
                               200, kDark, true);
    overlay.noteLabel =
        &Text(s, "note", card.gameObject(), {0, -170}, {760, 90}, LeaderboardNoteText(panel), 40, kNote);

    // The button holds a Ref and tests it, so a press does nothing once the overlay is gone.
    Ref<LeaderboardOverlay> self(overlay);
    overlay.closeButton =
        &PressButton(s, "close", backdrop, {0, -830}, {560, 140}, kGrey, "Close", kDark, [self] {
             if (self) self->Close();
         }).gameObject();
    return overlay;
}

void DrawLeaderboardPanels(Runtime& runtime, LocalGameServices& services)
{
    services.SetLeaderboardHook([&runtime](const LeaderboardPanel& panel) {
        // Only the address is compared before runtime is used, so a panel arriving when another
        // runtime or none is current is not drawn.
        if (Runtime::Current() == &runtime) BuildLeaderboardOverlay(runtime.scene(), panel);
    });
}

}  // namespace ink
