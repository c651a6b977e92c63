/*
 * Turns a panel's achievement data into a full-screen list in the scene. AchievementRows merges
 * the unlocked records with the game's own list; the count text and the builder both call it, so
 * the figures and the lines agree. BuildAchievementsOverlay closes an overlay already up, lays out
 * a fresh one and returns its component, which holds the back key from Awake until OnDestroy. The
 * close button and the back key both end in Close. DrawAchievementsPanels ties this to the
 * services through a panel hook.
 */
#include "engine/platform/AchievementsOverlay.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputBlocker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayWidgets.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/TextLabel.h"

namespace ink {
namespace {

using namespace overlay;

constexpr Color kStripe{0.93f, 0.92f, 0.9f, 1};
constexpr Color kLockedInk{0.45f, 0.45f, 0.48f, 1};
constexpr Color kLockedMark{0.8f, 0.8f, 0.82f, 1};
constexpr Color kMuted{0.78f, 0.8f, 0.86f, 1};

// The list's card and how its rows share it.
constexpr Vec2 kListCentre{0, -60};
constexpr Vec2 kListSize{980, 1280};
constexpr float kListPadding = 20;
constexpr float kMinRowHeight = 60;
constexpr float kMaxRowHeight = 120;

}  // namespace

std::vector<AchievementRow> AchievementRows(const AchievementsPanel& panel)
{
    // Unlocked rows come from the records, so an achievement the game does not list still gets a
    // row under its id. With records b, b and a game list a, b, a the result is b unlocked, then a
    // locked.
    std::vector<AchievementRow> rows;
    std::set<std::string> unlocked;
    for (const AchievementRecord& record : panel.unlocked) {
        // A repeated id keeps its first record, and with it the first date.
        if (!unlocked.insert(record.id).second) continue;
        // The id stands in as the name until a listed entry with a non-empty name replaces it. A
        // timestamp such as 2026-12-23T05:42:59Z is cut to 2026-12-23; a shorter string is taken
        // whole.
        AchievementRow row{record.id, true, record.unlockedAt.substr(0, 10)};
        for (const AchievementInfo& info : panel.achievements)
            if (info.id == record.id && !info.name.empty()) row.name = info.name;
        rows.push_back(std::move(row));
    }
    std::set<std::string> listed;
    for (const AchievementInfo& info : panel.achievements) {
        if (unlocked.count(info.id) || !listed.insert(info.id).second) continue;
        rows.push_back({info.name.empty() ? info.id : info.name, false, {}});
    }
    return rows;
}

std::string AchievementsCountText(const AchievementsPanel& panel)
{
    // The total is the number of merged rows, so an unlocked achievement the game does not list
    // counts on both sides: one such record plus two locked entries gives "1 of 3 unlocked".
    const std::vector<AchievementRow> rows = AchievementRows(panel);
    if (rows.empty()) return "No achievements yet";
    const auto open =
        std::count_if(rows.begin(), rows.end(), [](const AchievementRow& r) { return r.unlocked; });
    return std::to_string(open) + " of " + std::to_string(rows.size()) + " unlocked";
}

void AchievementsOverlay::Awake()
{
    Input::Of(runtime()).HoldBackKey();
    holdsBackKey_ = true;
}

void AchievementsOverlay::OnDestroy()
{
    // The flag pairs one release with the hold taken in Awake, so a hold that was never taken, or
    // was already given back, is not released.
    if (holdsBackKey_) Input::Of(runtime()).ReleaseBackKey();
    holdsBackKey_ = false;
}

void AchievementsOverlay::Update()
{
    if (!closed_ && Input::Of(runtime()).heldBackKeyDown()) Close();
}

void AchievementsOverlay::Close()
{
    if (closed_) return;
    // Set before the destruction so that Showing passes over this overlay from here on, and a
    // second Close does nothing.
    closed_ = true;
    scene().Destroy(RootOf(gameObject()));
}

AchievementsOverlay* AchievementsOverlay::Showing(const Scene& scene)
{
    for (AchievementsOverlay* o : scene.FindComponents<AchievementsOverlay>())
        if (!o->closed()) return o;
    return nullptr;
}

AchievementsOverlay& BuildAchievementsOverlay(Scene& s, const AchievementsPanel& panel)
{
    if (AchievementsOverlay* up = AchievementsOverlay::Showing(s)) up->Close();

    SceneObject& root = Root(s, "Game services: achievements", kGameServicesSortOrder);
    SceneObject& backdrop = Element(s, "backdrop", root, {0, 0}, Runtime::kCanvasReference);
    SpanScreen(backdrop);
    backdrop.AddComponent<Image>().color = kBackdrop;
    backdrop.AddComponent<InputBlocker>();
    auto& overlay = backdrop.AddComponent<AchievementsOverlay>();

    Text(s, "title", backdrop, {0, 830}, {960, 110}, "Achievements", 76, kWhite, true);
    std::string who = "Not signed in: sign in to unlock achievements";
    if (panel.signedIn) who = panel.userName.empty() ? "Signed in" : "Signed in as " + panel.userName;
    overlay.signedInLabel = &Text(s, "signed in", backdrop, {0, 735}, {960, 70}, who, 40, kMuted);
    overlay.countLabel =
        &Text(s, "count", backdrop, {0, 660}, {960, 64}, AchievementsCountText(panel), 44, kBadge, true);

    Image& list = Box(s, "list", backdrop, kListCentre, kListSize, kPaper);
    const std::vector<AchievementRow> rows = AchievementRows(panel);
    const float inner = kListSize.y - 2 * kListPadding;
    // The space inside the padding is 1240 high, so 20 lines of at least 60 fit. Twenty rows are
    // all drawn; with 30, one line is kept for the remainder, so 19 are drawn and 11 left out.
    const int fits = static_cast<int>(std::floor(inner / kMinRowHeight));
    // When they do not all fit, the last line says how many more there are.
    const int drawn = static_cast<int>(rows.size()) <= fits ? static_cast<int>(rows.size()) : fits - 1;
    overlay.rowsLeftOut = static_cast<int>(rows.size()) - drawn;
    const int lines = drawn + (overlay.rowsLeftOut > 0 ? 1 : 0);
    // Rows share the height within the limits: 20 lines get 62 each, while 5 lines would get 248
    // and are held to 120. The test for zero lines avoids a division by zero.
    const float rowHeight =
        lines > 0 ? std::clamp(inner / lines, kMinRowHeight, kMaxRowHeight) : kMaxRowHeight;
    const float top = kListSize.y * 0.5f - kListPadding;
    const float width = kListSize.x - 2 * kListPadding;
    const float nameType = std::min(40.0f, rowHeight * 0.5f);
    const float dateType = std::min(32.0f, rowHeight * 0.42f);
    for (int i = 0; i < drawn; ++i) {
        const AchievementRow& row = rows[i];
        // Positions are relative to the list's centre with y upwards. The first of five rows, 120
        // high, has its centre at 620 - 60 = 560.
        const float y = top - rowHeight * (i + 0.5f);
        SceneObject& line =
            i % 2 == 1
                ? Box(s, "row " + std::to_string(i), list.gameObject(), {0, y}, {width, rowHeight}, kStripe)
                      .gameObject()
                : Element(s, "row " + std::to_string(i), list.gameObject(), {0, y}, {width, rowHeight});
        const float mark = rowHeight * 0.6f;
        Image& badge = Box(s, "mark", line, {-width * 0.5f + 20 + mark * 0.5f, 0}, {mark, mark},
                           row.unlocked ? kBadge : kLockedMark);
        if (row.unlocked)
            Text(s, "tick", badge.gameObject(), {0, 0}, {mark, mark}, "\u2713", mark * 0.7f, kDark, true);
        // The name starts 20 units after the mark, and its width is chosen to end at width / 2 -
        // 330 = 140 whatever the row height. The date column spans 150 to 450, so the two never
        // overlap.
        const float nameLeft = -width * 0.5f + 40 + mark;
        const float nameWidth = width - (40 + mark) - 330;
        TextLabel& name = Text(s, "name", line, {nameLeft + nameWidth * 0.5f, 0}, {nameWidth, rowHeight},
                               row.name, nameType, row.unlocked ? kDark : kLockedInk, row.unlocked);
        name.alignment = HAlign::Left;
        name.wrap = false;
        overlay.rowNames.push_back(&name);
        TextLabel& when =
            Text(s, "when", line, {width * 0.5f - 20 - 150, 0}, {300, rowHeight},
                 row.unlocked ? row.unlockedOn : "Locked", dateType, row.unlocked ? kGreen : kLockedInk);
        when.alignment = HAlign::Right;
    }
    // Uses the slot straight after the last drawn row: with 19 rows of 62 its centre is at 620 -
    // 62 * 19.5 = -589, just inside the bottom padding.
    if (overlay.rowsLeftOut > 0)
        Text(s, "more", list.gameObject(), {0, top - rowHeight * (drawn + 0.5f)}, {width, rowHeight},
             "and " + std::to_string(overlay.rowsLeftOut) + " more", dateType, kLockedInk);
    if (rows.empty())
        Text(s, "empty", list.gameObject(), {0, 0}, {width, 120}, "This game has no achievements to show.",
             40, kLockedInk);

    // The button's callback keeps a Ref and tests it, rather than a bare reference to the
    // component.
    Ref<AchievementsOverlay> self(overlay);
    overlay.closeButton =
        &PressButton(s, "close", backdrop, {0, -830}, {560, 140}, kGrey, "Close", kDark, [self] {
             if (self) self->Close();
         }).gameObject();
    return overlay;
}

void DrawAchievementsPanels(Runtime& runtime, LocalGameServices& services)
{
    // The scene is looked up when a panel is shown, not when the hook is set, so the overlay lands
    // in the scene of that moment. While another runtime is current, the panel is not drawn.
    services.SetPanelHook([&runtime](const AchievementsPanel& panel) {
        if (Runtime::Current() == &runtime) BuildAchievementsOverlay(runtime.scene(), panel);
    });
}

}  // namespace ink
