/*
 * Builds interface objects in layers: an element is an object with a rectangle, a box adds an
 * image to it, a text adds a label, and a button is a box with a text beneath it. Root makes the
 * parentless top, and the other builders attach to the parent they are given. The returned
 * references let the caller adjust the result.
 */
#include "engine/ui/OverlayWidgets.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ink::overlay {

SceneObject& Root(Scene& s, const std::string& name, int sortOrder)
{
    SceneObject& root = s.CreateObject(name);
    root.SetPersistent(true);
    root.AddComponent<Canvas>().sortOrder = sortOrder;
    root.AddComponent<UIRect>().size = Runtime::kCanvasReference;
    return root;
}

SceneObject& Element(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size)
{
    SceneObject& obj = s.CreateObject(name, &parent);
    obj.transform().SetLocalPosition({pos, 0});
    obj.AddComponent<UIRect>().size = size;
    return obj;
}

Image& Box(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size, Color colour)
{
    auto& image = Element(s, name, parent, pos, size).AddComponent<Image>();
    image.color = colour;
    return image;
}

TextLabel& Text(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size,
                const std::string& text, float fontSize, Color colour, bool bold)
{
    auto& label = Element(s, name, parent, pos, size).AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = colour;
    label.bold = bold;
    return label;
}

Button& PressButton(Scene& s, const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size, Color colour,
                    const std::string& caption, Color captionColour, std::function<void()> onClick)
{
    Image& image = Box(s, name, parent, pos, size, colour);
    auto& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    button.onClick.AddListener(std::move(onClick));
    // The caption is a child of the box, at its origin and with its size. Its type is 0.42 of the
    // height, up to 56: a height of 100 gives 42, while 200 would give 84 and is held at 56.
    Text(s, name + " caption", image.gameObject(), {0, 0}, size, caption, std::min(size.y * 0.42f, 56.0f),
         captionColour, true);
    return button;
}

SceneObject& RootOf(SceneObject& object)
{
    // Starting at the object itself makes one without a parent its own root.
    SceneObject* o = &object;
    while (o->parent()) o = o->parent();
    return *o;
}

}  // namespace ink::overlay
