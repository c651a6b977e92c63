/*
 * Builds a plain text screen from code alone: a camera, a canvas and three labels stacked down it.
 * One helper makes each label with a shared colour, and the builder then fills in the text and
 * style.
 */
#include "engine/app/ErrorScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/UIRect.h"
#include "engine/ui/TextLabel.h"

namespace ink {
namespace {

// Long enough for a file name and the fault; the whole text is on the error log.
constexpr std::size_t kShownReason = 600;

// The returned reference points at the component just added, so the caller sets text and font size
// through it and may override the default colour, as the hint does.
TextLabel& Text(Scene& scene, SceneObject& canvas, const char* name, float y, Vec2 size)
{
    SceneObject& o = scene.CreateObject(name, &canvas);
    o.transform().SetLocalPosition({0, y, 0});
    o.AddComponent<UIRect>().size = size;
    auto& label = o.AddComponent<TextLabel>();
    label.color = {0.98f, 0.93f, 0.84f, 1};
    return label;
}

}  // namespace

void BuildErrorScene(Scene& scene, const std::string& reason)
{
    auto& cam = scene.CreateObject("Main Camera").AddComponent<Camera>();
    cam.backgroundColor = {0.12f, 0.10f, 0.12f, 1};
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UIRect>().size = Runtime::kCanvasReference;

    TextLabel& title = Text(scene, canvas, "Title", 480, {1000, 160});
    title.text = kErrorSceneTitle;
    title.fontSize = 64;
    title.bold = true;

    TextLabel& body = Text(scene, canvas, "Reason", 130, {920, 480});
    // The limit counts chars, not lines: a 600-char reason is shown whole, while 601 chars become
    // the first 600 plus three dots.
    body.text = reason.size() > kShownReason ? reason.substr(0, kShownReason) + "..." : reason;
    body.fontSize = 40;
    body.verticalAlignment = VAlign::Top;

    TextLabel& hint = Text(scene, canvas, "Hint", -240, {920, 160});
    hint.text = "Reinstalling the game restores its content. The error log has the details.";
    hint.fontSize = 36;
    hint.color = {0.75f, 0.70f, 0.64f, 1};
}

}  // namespace ink
