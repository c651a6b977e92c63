/*
 * Builds the simulated ads' screens from canvas widgets and runs the two full-screen kinds. Each
 * builder makes a root with a backdrop or strip, and the full-screen ones put their panel
 * component on the backdrop. FullScreenAdPanel counts down in Update, and the back key and the
 * close button both go through Close, which reports to onClose before destroying the root.
 * ConsentFormPanel has no per-frame work and ends with its first answer. Both panels hold the back
 * key from Awake to OnDestroy.
 */
#include "engine/ads/AdPanels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputBlocker.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayWidgets.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/TextLabel.h"

namespace ink::ads {
namespace {

using namespace overlay;

// Density-independent pixels to canvas units: the canvas is a phone 360 dp wide.
constexpr float kCanvasPerDp = 1080.0f / 360.0f;

std::string FormatTitle(AdFormat format)
{
    switch (format) {
        case AdFormat::Rewarded:
            return "rewarded video";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::AppOpen:
            return "app-open ad";
        case AdFormat::Banner:
            return "banner";
    }
    return "ad";
}

// Interstitials and banners share the default colour.
Color CreativeColour(AdFormat format)
{
    switch (format) {
        case AdFormat::Rewarded:
            return {0.16f, 0.52f, 0.58f, 1};
        case AdFormat::AppOpen:
            return {0.42f, 0.33f, 0.68f, 1};
        default:
            return {0.84f, 0.38f, 0.28f, 1};
    }
}

}  // namespace

void FullScreenAdPanel::Awake()
{
    Input::Of(runtime()).HoldBackKey();
    holdsBackKey_ = true;
    Refresh();
}

void FullScreenAdPanel::OnDestroy()
{
    // The flag pairs each release with a hold: a panel that never took the key must not release
    // somebody else's hold.
    if (holdsBackKey_) Input::Of(runtime()).ReleaseBackKey();
    holdsBackKey_ = false;
}

void FullScreenAdPanel::Update()
{
    // After Close the panel only waits for its destruction, so neither the countdown nor the label
    // may move again.
    if (closed_) return;
    // A press that comes too early is used up here: Close refuses it, and the return leaves that
    // frame out of the countdown.
    if (Input::Of(runtime()).heldBackKeyDown()) {
        Close();
        return;
    }
    if (!watched_) {
        countdown -= runtime().time().deltaTime;
        if (countdown <= 0) {
            countdown = 0;
            // Set before the callback, so that a handler asking watchedToEnd() or closable()
            // already gets true. It also keeps the callback from running twice.
            watched_ = true;
            if (onCountdownEnd) onCountdownEnd();
        }
    }
    Refresh();
}

// Brings the label and the close button in line with the countdown. Both references are tested
// because the builder sets them only after it has added the panel.
void FullScreenAdPanel::Refresh()
{
    if (countdownLabel) {
        // Rounding up keeps the number above zero while time is left: 4.2 shows 5 and 0.3 shows 1.
        const int seconds = static_cast<int>(std::ceil(std::max(countdown, 0.0f)));
        if (rewarded)
            countdownLabel->text =
                watched_ ? "Reward earned: close the ad" : "Reward in " + std::to_string(seconds) + " s";
        else
            countdownLabel->text =
                watched_ ? "" : "You can close this ad in " + std::to_string(seconds) + " s";
    }
    if (closeButton) closeButton->interactable = closable();
}

void FullScreenAdPanel::Close()
{
    // Guards both callers: an interstitial still counting down stays open, and a second close does
    // nothing.
    if (closed_ || !closable()) return;
    // Set before onClose, so that a handler calling Close again returns at once instead of
    // reporting twice. A rewarded ad closed early reports false.
    closed_ = true;
    if (onClose) onClose(watched_);
    // The panel sits on the backdrop, so the whole tree has to go by way of its root.
    scene().Destroy(RootOf(gameObject()));
}

// A click leaves the ad open and the countdown running, and each further press calls onClick
// again.
void FullScreenAdPanel::Click()
{
    if (!closed_ && onClick) onClick();
}

// Holds the back key, but this class never reads it, so pressing back does not answer the form;
// only Answer ends it.
void ConsentFormPanel::Awake()
{
    Input::Of(runtime()).HoldBackKey();
    holdsBackKey_ = true;
}

void ConsentFormPanel::OnDestroy()
{
    if (holdsBackKey_) Input::Of(runtime()).ReleaseBackKey();
    holdsBackKey_ = false;
}

void ConsentFormPanel::Answer(bool consented)
{
    // The first answer stands. A second press before the form is gone must not report a different
    // choice.
    if (answered_) return;
    answered_ = true;
    if (onAnswer) onAnswer(consented);
    scene().Destroy(RootOf(gameObject()));
}

FullScreenAdPanel& BuildFullScreenAdPanel(Scene& s, const std::string& network, AdFormat format,
                                          float countdown)
{
    SceneObject& root = Root(s, "Ad: " + network + " " + FormatName(format), kFullScreenAdSortOrder);
    SceneObject& backdrop = Element(s, "backdrop", root, {0, 0}, Runtime::kCanvasReference);
    SpanScreen(backdrop);
    backdrop.AddComponent<Image>().color = kBackdrop;
    backdrop.AddComponent<InputBlocker>();

    auto& panel = backdrop.AddComponent<FullScreenAdPanel>();
    panel.rewarded = format == AdFormat::Rewarded;
    panel.countdown = countdown;

    // The badge and the close button keep the same margin: 390 + 120 and 410 + 100 both reach 510
    // from the centre, 30 short of a 1080-wide canvas's edge.
    Image& badge = Box(s, "badge", backdrop, {-390, 860}, {240, 80}, kBadge);
    AnchorTo(badge.gameObject(), {-1, 1});
    Text(s, "badge text", badge.gameObject(), {0, 0}, {240, 80}, "Test ad", 40, kDark, true);

    // The button handlers capture this reference and test it, rather than hold a bare pointer to a
    // panel that Close destroys.
    Ref<FullScreenAdPanel> self(panel);
    panel.closeButton =
        &PressButton(s, "close", backdrop, {410, 860}, {200, 100}, kGrey, "Close", kDark, [self] {
            if (self) self->Close();
        });
    AnchorTo(panel.closeButton->gameObject(), {1, 1});

    Image& creative = Box(s, "creative", backdrop, {0, 140}, {900, 1080}, CreativeColour(format));
    Text(s, "headline", creative.gameObject(), {0, 380}, {820, 140}, "Your ad here", 88, kWhite, true);
    Text(s, "source", creative.gameObject(), {0, 250}, {820, 80},
         network + " network, " + FormatTitle(format), 44, kWhite);
    Image& product = Box(s, "product", creative.gameObject(), {0, -120}, {440, 440}, {1, 1, 1, 0.22f});
    Text(s, "product text", product.gameObject(), {0, 0}, {440, 440}, "AD", 170, kWhite, true);

    // Starts empty; the panel's Refresh writes the text.
    panel.countdownLabel = &Text(s, "countdown", backdrop, {0, -560}, {960, 110}, "", 54, kWhite);
    Button& learnMore =
        PressButton(s, "learn more", backdrop, {0, -780}, {560, 140}, kBadge, "Learn more", kDark, [self] {
            if (self) self->Click();
        });
    AnchorTo(learnMore.gameObject(), {0, -1});
    return panel;
}

ConsentFormPanel& BuildConsentFormPanel(Scene& s)
{
    SceneObject& root = Root(s, "Consent form", kConsentSortOrder);
    SceneObject& backdrop = Element(s, "backdrop", root, {0, 0}, Runtime::kCanvasReference);
    SpanScreen(backdrop);
    // Partly transparent, so what lies beneath stays visible while the InputBlocker is in place.
    backdrop.AddComponent<Image>().color = {0, 0, 0, 0.6f};
    backdrop.AddComponent<InputBlocker>();
    auto& panel = backdrop.AddComponent<ConsentFormPanel>();

    Image& card = Box(s, "card", backdrop, {0, 0}, {920, 1160}, kPaper);
    Text(s, "title", card.gameObject(), {0, 450}, {820, 110}, "Your privacy", 68, kDark, true);
    auto& body =
        Text(s, "body", card.gameObject(), {0, 120}, {800, 520},
             "This game is free because it shows ads. With your consent, ad partners may use data from "
             "this device to choose the ads you see. Without it, the game shows no ads.",
             42, kDark);
    body.alignment = HAlign::Left;
    body.lineSpacing = 1.15f;

    Ref<ConsentFormPanel> self(panel);
    panel.consentButton =
        &PressButton(s, "consent", card.gameObject(), {0, -270}, {720, 140}, kGreen, "Consent", kWhite,
                     [self] {
                         if (self) self->Answer(true);
                     })
             .gameObject();
    // As plain to see as consenting: a dark face, not a grey one that reads as switched off.
    panel.declineButton = &PressButton(s, "do not consent", card.gameObject(), {0, -440}, {720, 140}, kDark,
                                       "Do not consent", kWhite,
                                       [self] {
                                           if (self) self->Answer(false);
                                       })
                               .gameObject();
    return panel;
}

SceneObject& BuildBannerStrip(Scene& s, const std::string& network, BannerSize size, BannerPosition position)
{
    SceneObject& root = Root(s, "Banner: " + network, kBannerSortOrder);
    // A 320 x 50 banner becomes 960 x 150 canvas units. One 468 wide would be 1404, so it is cut
    // to the canvas width; the height stops at a quarter of the canvas.
    const Vec2 box{std::min(size.width * kCanvasPerDp, Runtime::kCanvasReference.x),
                   std::min(size.height * kCanvasPerDp, Runtime::kCanvasReference.y / 4)};
    const float half = Runtime::kCanvasReference.y / 2;
    // Positions are centres measured from the middle of the canvas, so half the strip's height
    // brings it flush with the screen edge: a 150-unit strip sits 75 inside.
    const float y = position == BannerPosition::Top ? half - box.y / 2 : -half + box.y / 2;
    Image& strip = Box(s, "banner", root, {0, y}, box, {0.96f, 0.96f, 0.97f, 1});
    // A banner as wide as the phone (an adaptive one) stays as wide as any screen.
    AnchorTo(strip.gameObject(), {0, position == BannerPosition::Top ? 1.0f : -1.0f},
             {box.x >= Runtime::kCanvasReference.x ? 1.0f : 0.0f, 0});
    // A 6-unit line centred 3 below the strip's upper edge, so it ends exactly on that edge.
    Box(s, "edge", strip.gameObject(), {0, box.y / 2 - 3}, {box.x, 6}, {0.7f, 0.7f, 0.74f, 1});
    // Leaves 15 units to the left of the badge: in a 960-wide strip it spans -465 to -315, and the
    // strip begins at -480.
    Image& badge = Box(s, "badge", strip.gameObject(), {-box.x / 2 + 90, 0}, {150, box.y * 0.5f}, kBadge);
    Text(s, "badge text", badge.gameObject(), {0, 0}, {150, box.y * 0.5f}, "Test ad", box.y * 0.2f, kDark,
         true);
    // Shifted right to clear the badge: in a 960-wide strip the text spans -310 to 450. It names
    // the requested size, not the one after the limits above.
    Text(s, "text", strip.gameObject(), {70, 0}, {box.x - 200, box.y},
         network + " banner " + std::to_string(size.width) + " x " + std::to_string(size.height),
         box.y * 0.26f, kDark);
    root.SetActive(false);
    return root;
}

}  // namespace ink::ads
