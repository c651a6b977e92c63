// What a script asks of the screen: whether a named object is drawn, and whether a press at its
// middle reaches it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Camera.h"
#include "engine/core/Image.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputBlocker.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Visibility.h"

using namespace ink;

namespace {

// Holds the least scene the queries can answer about: the queries registered on the runtime, a
// main camera through which world objects are judged, and a canvas that becomes the parent of each
// panel given no other. The canvas pointer owns nothing; the object belongs to the runtime's
// scene.
struct Screen
{
    Runtime runtime{Runtime::kCanvasReference};
    SceneObject* canvas;
    Screen()
    {
        RegisterVisibilityQueries(runtime);
        runtime.scene().CreateObject("Main Camera").AddComponent<Camera>();
        canvas = &runtime.scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // The Image is what gives a panel something to draw. Objects below that need a bare rect are
    // made by hand instead. The position is local to the parent, not to the canvas.
    SceneObject& Panel(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr)
    {
        auto& o = runtime.scene().CreateObject(name, parent ? parent : canvas);
        o.transform().SetLocalPosition({pos.x, pos.y, 0});
        o.AddComponent<UIRect>().size = size;
        o.AddComponent<Image>();
        return o;
    }
    std::string Drawn(const std::string& name) { return Ask("visible", name); }
    std::string Pressable(const std::string& name) { return Ask("pressable", name); }
    // Steps one frame before asking, so the answer follows whatever the test changed since the
    // last call. A query without an answer comes back as "(absent)", which fails the comparison
    // with readable text.
    std::string Ask(const std::string& what, const std::string& name)
    {
        runtime.Step(1.0f / 60);
        return runtime.queries().Ask(what, name).value_or("(absent)");
    }
};

}  // namespace

TEST(Visibility, DrawnMeansShownWithSomethingToDrawNotFadedAndOnTheScreen)
{
    Screen s;
    SceneObject& board = s.Panel("Leaderboard", {0, -650}, {960, 460});
    EXPECT_EQ(s.Drawn("Leaderboard"), "drawn");

    // This object has a rect but no graphic of its own, so it counts as drawn only through the
    // Banner below it.
    SceneObject& title = s.runtime.scene().CreateObject("TitleScreen", s.canvas);
    title.AddComponent<UIRect>().size = {1080, 1920};
    s.Panel("Banner", {0, 600}, {1000, 330}, &title);
    EXPECT_EQ(s.Drawn("TitleScreen"), "drawn") << "what is under it draws";
    title.SetActive(false);
    // A hidden ancestor is named in the reason, while an object switched off itself gets the
    // shorter reason on the next line.
    EXPECT_EQ(s.Drawn("TitleScreen/Banner"), "not drawn: TitleScreen above it is hidden");
    EXPECT_EQ(s.Drawn("TitleScreen"), "not drawn: it is hidden");

    // Something to draw: a label with text, an image filled above nothing.
    SceneObject& caption = s.runtime.scene().CreateObject("Caption", s.canvas);
    caption.AddComponent<UIRect>().size = {400, 60};
    auto& label = caption.AddComponent<TextLabel>();
    EXPECT_EQ(s.Drawn("Caption"), "not drawn: nothing in it draws");
    label.text = "TOP ARTISTS";
    EXPECT_EQ(s.Drawn("Caption"), "drawn");
    SceneObject& wipe = s.Panel("Wipe", {0, 0}, {1080, 1920});
    wipe.GetComponent<Image>()->fillAmount = 0;
    EXPECT_EQ(s.Drawn("Wipe"), "not drawn: nothing in it draws");

    auto& group = board.AddComponent<GroupAlpha>();
    group.alpha = 0;
    EXPECT_EQ(s.Drawn("Leaderboard"), "not drawn: it is faded out");
    group.alpha = 0.5f;
    EXPECT_EQ(s.Drawn("Leaderboard"), "drawn");
    // The panel is 960 wide, so its left edge is at 1300 - 480 = 820, past the canvas edge at 540.
    // At x = 1000 the left edge is 520, and that overlap is enough to count as drawn.
    board.transform().SetLocalPosition({1300, -650, 0});  // slid off the right edge
    EXPECT_EQ(s.Drawn("Leaderboard"), "not drawn: it lies off the screen");
    board.transform().SetLocalPosition({1000, -650, 0});  // half on
    EXPECT_EQ(s.Drawn("Leaderboard"), "drawn");

    // A world object, through the camera.
    SceneObject& arm = s.runtime.scene().CreateObject("Arm");
    auto& sprite = arm.AddComponent<SpriteRenderer>();
    // Sixteen pixels of four bytes each make the 64 bytes, all 255, so the sprite is opaque.
    sprite.sprite =
        Sprite::Create(Texture::FromPixels(PixelData{4, 4, std::vector<uint8_t>(64, 255)}), Rect{0, 0, 4, 4});
    EXPECT_EQ(s.Drawn("Arm"), "drawn");
    // These are world units: 400 is far outside the camera's view, though 400 canvas units would
    // still be on the screen.
    arm.transform().SetPosition({400, 0, 0});
    EXPECT_EQ(s.Drawn("Arm"), "not drawn: it lies off the screen");
}

TEST(Visibility, PressableMeansAPressAtItsMiddleReachesIt)
{
    Screen s;
    SceneObject& button = s.Panel("SettingsButton", {440, 860}, {130, 130});
    button.AddComponent<Button>();
    EXPECT_EQ(s.Pressable("SettingsButton"), "pressable");
    // A dialogue's cover over the whole screen takes the press.
    SceneObject& cover = s.Panel("SettingsMenu", {0, 0}, {1080, 1920});
    // The cover comes later among the canvas's children than the button, so it lies on top and its
    // blocker gets the press. The answer gives the taker's full path.
    cover.AddComponent<InputBlocker>();
    EXPECT_EQ(s.Pressable("SettingsButton"), "not pressable: Canvas/SettingsMenu takes the press");
    cover.SetActive(false);
    EXPECT_EQ(s.Pressable("SettingsButton"), "pressable");
    button.SetActive(false);
    // An object that isn't drawn can't be pressed, so the reason from the drawn check is carried
    // inside this one.
    EXPECT_EQ(s.Pressable("SettingsButton"), "not pressable: not drawn: it is hidden");
}

TEST(Visibility, ANameMustNameOneObject)
{
    Screen s;
    SceneObject& a = s.Panel("Screen", {0, 0}, {10, 10});
    SceneObject& b = s.Panel("Other", {0, 0}, {10, 10});
    s.Panel("Caption", {0, 0}, {10, 10}, &a);
    s.Panel("Caption", {0, 0}, {10, 10}, &b);
    // The end of a path is enough when it fits one object; a full path from the root works as
    // well. Comparing addresses shows that the right one of the two captions was found.
    EXPECT_EQ(&FindNamedObject(s.runtime.scene(), "Screen/Caption"), a.children().front());
    EXPECT_EQ(&FindNamedObject(s.runtime.scene(), "Canvas/Other/Caption"), b.children().front());
    const std::pair<const char*, const char*> bad[] = {
        {"Caption",
         "2 objects are named \"Caption\" (one is Canvas/Screen/Caption): name one by its parents"},
        {"Nobody", "no object is named \"Nobody\""},
        {"Screen/", "\"Screen/\" is no object's name"},
    };
    for (const auto& [name, why] : bad) {
        try {
            FindNamedObject(s.runtime.scene(), name);
            // Reached only when the lookup returns instead of throwing; without it such a name
            // would pass unnoticed.
            ADD_FAILURE() << name;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), why);
        }
    }
}
