/*
 * Checks the UI widgets mostly by calling their pointer handlers with hand-made events, without
 * going through the input system. The widget tests each build their own Ui, a runtime with one
 * canvas, and add elements placed in units about their parent's centre; At turns a canvas point
 * into the screen position that a handler expects. Key shortcuts and changed grids are handled
 * during a frame, so those checks step the runtime before they look. Line breaking needs no scene
 * and is given its own measuring function.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/PressTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLayout.h"

using namespace ink;

namespace {

// A 1080 x 1920 screen, so screen pixels and canvas units have the same scale.
struct Ui
{
    Runtime runtime{Runtime::kCanvasReference};
    SceneObject* canvas;
    Ui()
    {
        canvas = &runtime.scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Adds a rect and no graphic, so each test attaches just the components it is about.
    SceneObject& Element(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr)
    {
        auto& o = runtime.scene().CreateObject(name, parent ? parent : canvas);
        o.transform().SetLocalPosition({pos.x, pos.y, 0});
        o.AddComponent<UIRect>().size = size;
        return o;
    }
    // The press position equals the current one, so an event made here never shows any travel
    // since its press, even when it is passed to a drag handler.
    PointerEvent At(Vec2 canvasPoint) const
    {
        PointerEvent e;
        e.position = runtime.CanvasToScreen(canvasPoint);
        e.pressPosition = e.position;
        return e;
    }
};

}  // namespace

TEST(Button, ClickRunsEveryListenerOnlyWhenInteractable)
{
    Ui ui;
    auto& o = ui.Element("button", {0, 0}, {200, 100});
    auto& img = o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    EXPECT_TRUE(o.GetComponent<UIRect>()->raycastTarget);
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    // The listeners add 1 and 10, so the total tells which of them ran: 11 means each ran once.
    b.onClick.AddListener([&] { clicks += 10; });
    b.OnPointerClick(ui.At({0, 0}));
    EXPECT_EQ(clicks, 11);

    b.interactable = false;
    b.OnPointerClick(ui.At({0, 0}));
    EXPECT_EQ(clicks, 11);
    b.ApplyTint();
    // No target graphic was set, so the tint goes to the Image on the button's own object.
    EXPECT_EQ(img.stateTint, b.disabledColor);

    b.interactable = true;
    auto& group = ui.Element("group", {0, 0}, {1, 1});
    // The button itself is interactable again here; it is the group above it that stops the click.
    // Once the group component is disabled it no longer counts, and the next click brings the
    // total to 22.
    group.AddComponent<GroupAlpha>().interactable = false;
    o.SetParent(&group);
    b.OnPointerClick(ui.At({0, 0}));
    EXPECT_EQ(clicks, 11);
    group.GetComponent<GroupAlpha>()->SetEnabled(false);
    b.OnPointerClick(ui.At({0, 0}));
    EXPECT_EQ(clicks, 22);
    b.ApplyTint();
    EXPECT_EQ(img.stateTint, b.normalColor);
}

TEST(Button, PressTintsTheTargetAndAFailingListenerIsLoggedWithoutStoppingTheOthers)
{
    Ui ui;
    auto& target = ui.Element("art", {0, 0}, {200, 100}).AddComponent<Image>();
    auto& o = ui.Element("button", {0, 0}, {200, 100});
    auto& b = o.AddComponent<Button>();
    // The target sits on a sibling object, which shows that the tint follows this pointer and not
    // the button's own object.
    b.targetGraphic = &target;
    b.OnPointerDown(ui.At({0, 0}));
    EXPECT_EQ(target.stateTint, b.pressedColor);
    b.OnPointerUp(ui.At({0, 0}));
    EXPECT_EQ(target.stateTint, b.normalColor);

    // Made before the click so that the message logged during it is captured.
    LogCapture log;
    bool secondRan = false;
    // The throwing listener is added first, so the second can run only if the exception is caught
    // for each listener and not around the whole list.
    b.onClick.AddListener([] { throw std::runtime_error("no such client"); });
    b.onClick.AddListener([&] { secondRan = true; });
    b.OnPointerClick(ui.At({0, 0}));
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(log.Contains("no such client"));
}

TEST(KeyShortcut, ClicksItsButtonOnlyWhereAPressCouldClickIt)
{
    Ui ui;
    auto& o = ui.Element("save", {100, 0}, {200, 100});
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    auto& shortcut = o.AddComponent<KeyShortcut>();
    shortcut.key = 's';
    shortcut.modifiers = kCtrl;
    // Something of the button's own on top of it (its label) does not cover it.
    ui.Element("label", {0, 0}, {180, 80}, &o).GetComponent<UIRect>()->raycastTarget = true;
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    // Pushing the key only queues it; the shortcut acts during the step, so each call covers one
    // complete key press.
    auto press = [&](unsigned mods) {
        ink::Input::Of(ui.runtime).PushKeyDown('s', mods);
        ui.runtime.Step(1.0f / 60);
    };
    press(kCtrl);
    EXPECT_EQ(clicks, 1);
    press(kNoModifier);  // plain S is not the shortcut
    EXPECT_EQ(clicks, 1);
    b.interactable = false;
    press(kCtrl);
    EXPECT_EQ(clicks, 1);
    b.interactable = true;
    auto& dialog = ui.Element("dialog", {0, 0}, {1080, 1920});  // a dialog over the button
    // The dialog covers the button only because its rect takes raycasts and it was added to the
    // canvas after the button.
    dialog.GetComponent<UIRect>()->raycastTarget = true;
    press(kCtrl);
    EXPECT_EQ(clicks, 1);
    // The dialog goes away first, which leaves the hidden button as the only reason for the next
    // press to be refused.
    dialog.SetActive(false);
    o.SetActive(false);  // a hidden button takes no shortcut either
    press(kCtrl);
    EXPECT_EQ(clicks, 1);
    o.SetActive(true);
    // With everything restored the count rises by exactly one, so none of the refused presses was
    // kept and delivered late.
    press(kCtrl);
    EXPECT_EQ(clicks, 2);
}

TEST(PressTrigger, BeginAndEndBracketAPressAndEndWhenDisabledMidPress)
{
    Ui ui;
    auto& o = ui.Element("fire", {0, 0}, {200, 200});
    auto& t = o.AddComponent<PressTrigger>();
    std::vector<std::string> seen;
    t.onPressBegin.AddListener([&] { seen.push_back("begin"); });
    t.onPressEnd.AddListener([&] { seen.push_back("end"); });
    t.OnPointerUp(ui.At({0, 0}));  // no press yet: nothing
    t.OnPointerDown(ui.At({0, 0}));
    t.OnPointerDown(ui.At({0, 0}));  // a second finger does not begin again
    t.OnPointerUp(ui.At({0, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end"}));
    t.OnPointerDown(ui.At({0, 0}));
    // Deactivating the object in mid-press must fire the end event, or whatever the begin event
    // started would never be told to stop.
    o.SetActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    o.SetActive(true);
    t.interactable = false;
    t.OnPointerDown(ui.At({0, 0}));
    // The size stays at the four entries from before, so a press on a trigger that isn't
    // interactable begins nothing.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Slider, PressAndDragSetTheValueFromThePointerAndReportIt)
{
    Ui ui;
    // 400 wide, centred at x = 100: from x = -100 (min) to x = 300 (max).
    auto& o = ui.Element("slider", {100, 0}, {400, 40});
    auto& fill = ui.Element("fill", {0, 0}, {400, 40}, &o).AddComponent<Image>();
    auto& handle = *ui.Element("handle", {0, 0}, {40, 40}, &o).GetComponent<UIRect>();
    auto& s = o.AddComponent<Slider>();
    s.minValue = 10;
    s.maxValue = 20;
    s.fillImage = &fill;
    s.handle = &handle;
    // Sets the start value without a report, so the list of values holds only what the pointer
    // causes.
    s.SetValueWithoutNotify(10);
    std::vector<float> values;
    int begins = 0, ends = 0;
    s.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s.onDragBegin.AddListener([&] { ++begins; });
    s.onDragEnd.AddListener([&] { ++ends; });

    // The point is 200 units from the left end of 400, so the fraction is 0.5 and the value 10 +
    // 0.5 x 10 = 15.
    s.OnPointerDown(ui.At({100, 0}));  // the middle
    EXPECT_NEAR(s.value(), 15, 1e-3);
    // Starting the drag already moves the value: x = 200 is 300 / 400 = 0.75 of the way, giving
    // 17.5, the second report.
    s.OnBeginDrag(ui.At({200, 10}));
    s.OnDrag(ui.At({500, 10}));  // past the end: clamped
    EXPECT_FLOAT_EQ(s.value(), 20);
    s.OnDrag(ui.At({500, 10}));  // unchanged: no report
    s.OnEndDrag(ui.At({-50, 0}));
    s.OnPointerUp(ui.At({-50, 0}));
    EXPECT_NEAR(s.value(), 11.25f, 1e-3);
    // The four reports are 15, 17.5, 20 and 11.25. The repeated drag past the end adds none, and
    // neither does the second of the two release events at the same point.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[1], 17.5f, 1e-3);
    // The press and the start of the drag count as one begin, and the end of the drag and the
    // release as one end.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // The release at x = -50 is 50 / 400 = 0.125 of the way. The fill shows that fraction, and the
    // handle stands at the same point of the track.
    EXPECT_NEAR(fill.fillAmount, 0.125f, 1e-4);
    EXPECT_NEAR(handle.transform().position().x, -100 + 0.125f * 400, 1e-3);

    // A drag without a press on the slider changes nothing.
    s.OnDrag(ui.At({300, 0}));
    EXPECT_NEAR(s.value(), 11.25f, 1e-3);
}

TEST(Slider, WholeNumbersDirectionAndInteractable)
{
    Ui ui;
    auto& o = ui.Element("slider", {0, 0}, {40, 1000});
    auto& s = o.AddComponent<Slider>();
    s.direction = Slider::Direction::BottomToTop;
    s.minValue = 0;
    s.maxValue = 4;
    s.wholeNumbers = true;
    int changes = 0;
    s.onValueChanged.AddListener([&](float) { ++changes; });
    s.OnPointerDown(ui.At({0, 160}));  // 0.66 of the way up -> 2.64 -> 3
    EXPECT_FLOAT_EQ(s.value(), 3);
    s.OnPointerUp(ui.At({0, 160}));
    s.SetValue(7);
    EXPECT_FLOAT_EQ(s.value(), 4);
    // NaN can't be ordered against the limits, so it needs its own treatment; here it ends at 0,
    // the minimum.
    s.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s.value(), 0);
    // The changes are to 3, to 4 and to 0. The release at the point of the press reports nothing.
    EXPECT_EQ(changes, 3);
    s.interactable = false;
    // This point is 0.9 of the way up and would give 4 if the slider still listened.
    s.OnPointerDown(ui.At({0, 400}));
    s.OnDrag(ui.At({0, 400}));
    EXPECT_FLOAT_EQ(s.value(), 0);
}

TEST(GridLayout, PlacesActiveChildrenInOrderAndRelaysOutWhenChildrenChange)
{
    Ui ui;
    // 400 x 300 grid centred at the origin: its upper-left corner is (-200, 150).
    auto& grid = ui.Element("grid", {0, 0}, {400, 300});
    auto& g = grid.AddComponent<GridLayout>();
    g.cellSize = {100, 50};
    g.spacing = {10, 20};
    g.constraint = GridLayout::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    std::vector<SceneObject*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(&ui.Element("item" + std::to_string(i), {0, 0}, {1, 1}, &grid));
    g.LayoutNow();
    auto pos = [&](int i) { return items[i]->transform().localPosition().xy(); };
    // The first centre is half a cell in from the corner: -200 + 50 and 150 - 25. Columns are 100
    // + 10 = 110 apart and rows 50 + 20 = 70, so item 2 is at x = 70 and item 3 starts the second
    // row at y = 55.
    EXPECT_EQ(pos(0), (Vec2{-150, 125}));
    EXPECT_EQ(pos(2), (Vec2{70, 125}));
    EXPECT_EQ(pos(3), (Vec2{-150, 55}));
    // The layout also sets the size, replacing the 1 x 1 the items were made with.
    EXPECT_EQ(items[4]->GetComponent<UIRect>()->size, (Vec2{100, 50}));

    // Hiding a child closes the gap at the next frame's layout.
    items[1]->SetActive(false);
    ui.runtime.Step(1 / 60.0f);
    EXPECT_EQ(pos(2), (Vec2{-40, 125}));
    EXPECT_EQ(pos(4), (Vec2{-150, 55}));
    // A new child and a reorder are picked up too.
    auto& extra = ui.Element("extra", {0, 0}, {1, 1}, &grid);
    // Item 1 is still hidden, so the new first child takes the first cell and item 0 moves to the
    // second.
    extra.SetAsFirstSibling();
    ui.runtime.Step(1 / 60.0f);
    EXPECT_EQ(extra.transform().localPosition().xy(), (Vec2{-150, 125}));
    EXPECT_EQ(pos(0), (Vec2{-40, 125}));

    // A pivot at the lower-left corner still covers the cell.
    items[0]->GetComponent<UIRect>()->pivot = {0, 0};
    g.SetDirty();
    ui.runtime.Step(1 / 60.0f);
    // The second cell is centred at (-40, 125). With the pivot in the lower-left corner the
    // position is that corner, half a cell away at (-90, 100).
    EXPECT_EQ(pos(0), (Vec2{-90, 100}));
}

TEST(GridLayout, RowConstraintFlexibleWidthAndColumnsFirst)
{
    Ui ui;
    auto& grid = ui.Element("grid", {0, 0}, {350, 300});
    auto& g = grid.AddComponent<GridLayout>();
    g.cellSize = {100, 100};
    g.spacing = {20, 0};
    EXPECT_EQ(g.ColumnCount(10), 3);  // flexible: 3 x 100 + 2 x 20 = 340 fits 350
    // The width would allow three columns, but there are never more columns than items.
    EXPECT_EQ(g.ColumnCount(2), 2);
    g.constraint = GridLayout::Constraint::FixedRowCount;
    g.constraintCount = 2;
    // Five items in two rows need 5 / 2 rounded up, so three columns.
    EXPECT_EQ(g.ColumnCount(5), 3);
    g.startAxis = GridLayout::Axis::Vertical;
    // Columns first with 2 rows: item 1 is below item 0, item 2 starts the next column.
    Vec2 c0 = g.CellCenter(0, 5), c1 = g.CellCenter(1, 5), c2 = g.CellCenter(2, 5);
    EXPECT_EQ(c1.x, c0.x);
    EXPECT_EQ(c1.y, c0.y - 100);
    // The next column is one cell plus the horizontal spacing away, 100 + 20. The vertical spacing
    // is 0, so the rows above were just 100 apart.
    EXPECT_EQ(c2.x, c0.x + 120);
    EXPECT_EQ(c2.y, c0.y);
}

TEST(TextLayout, BreaksAtNewlinesAndBetweenWordsToFitTheWidth)
{
    // Ten units for each character make the widths exact: "one two" is 70 and fits 80, while the
    // whole text is 130 and must break.
    auto tenPerChar = [](const std::string& s) { return int(s.size()) * 10; };
    struct Case
    {
        std::string text;
        bool wrap;
        int width;
        std::vector<std::string> lines;
    };
    // The space at a break is dropped. A word wider than the limit stays whole on its own line,
    // empty text still gives one line, and a newline at the end gives an empty last line.
    const Case cases[] = {
        {"short", true, 100, {"short"}},
        {"one two three", true, 80, {"one two", "three"}},
        {"one two three", false, 80, {"one two three"}},
        {"a\nb c", true, 1000, {"a", "b c"}},
        {"unbreakableword next", true, 50, {"unbreakableword", "next"}},
        {"", true, 100, {""}},
        {"ends\n", true, 100, {"ends", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(BreakLines(c.text, c.wrap, c.width, tenPerChar), c.lines) << c.text;
}
