#include "engine/render/CanvasOrder.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Scene.h"
#include "engine/core/TypeCast.h"
#include "engine/render/Drawable.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/UIRect.h"

namespace ink {

void CanvasOrder::Refresh(Scene& scene)
{
    const bool restructured = &scene != scene_ || scene.structureVersion() != version_;
    if (restructured || scene.activationVersion() != activation_) {
        scene_ = &scene;
        version_ = scene.structureVersion();
        activation_ = scene.activationVersion();
        // The top-level canvases, found from the roots down (a canvas inside another is drawn with
        // its parent's tree); ties of sortOrder go by creation.
        std::vector<Canvas*> tops;
        for (SceneObject* root : scene.roots()) FindTops(*root, tops);
        std::sort(tops.begin(), tops.end(),
                  [](Canvas* a, Canvas* b) { return Scene::CreationRank(*a) < Scene::CreationRank(*b); });
        if (restructured || tops != tops_) {
            tops_ = std::move(tops);
            nodes_.clear();
            pieces_.clear();
            trees_.clear();
            for (Canvas* c : tops_) {
                Tree t{c, nodes_.size(), 0, trees_.size()};
                Add(c->gameObject(), -1);
                t.end = nodes_.size();
                trees_.push_back(t);
            }
        }
    }
    // sortOrder is a plain field: ordered on every call (a handful of canvases).
    std::sort(trees_.begin(), trees_.end(), [](const Tree& a, const Tree& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.creation < b.creation;
    });
}

void CanvasOrder::FindTops(SceneObject& object, std::vector<Canvas*>& tops)
{
    if (!object.activeSelf() || object.destroyPending()) return;
    for (auto& c : object.components())
        if (typeid(*c) == typeid(Canvas)) {
            tops.push_back(static_cast<Canvas*>(c.get()));
            return;
        }
    for (SceneObject* child : object.children()) FindTops(*child, tops);
}

void CanvasOrder::Add(SceneObject& object, int parent)
{
    // An object waiting for destruction is gone with its subtree as far as drawing is concerned.
    if (object.destroyPending()) return;
    std::size_t index = nodes_.size();
    int groupUp = parent < 0                          ? -1
                  : nodes_[std::size_t(parent)].group ? parent
                                                      : nodes_[std::size_t(parent)].groupUp;
    Node n{&object, nullptr, nullptr, pieces_.size(), 0, 0, parent, groupUp};
    for (auto& c : object.components()) {
        // Both are final: their type is theirs alone.
        if (!c->destroyed() && !n.group && typeid(*c) == typeid(GroupAlpha))
            n.group = static_cast<GroupAlpha*>(c.get());
        if (!c->destroyed() && !n.rect && typeid(*c) == typeid(UIRect))
            n.rect = static_cast<UIRect*>(c.get());
        if (auto* d = CastTo<Drawable>(c.get())) pieces_.push_back({c.get(), d});
    }
    n.pieceCount = pieces_.size() - n.firstPiece;
    nodes_.push_back(n);
    for (SceneObject* child : object.children()) Add(*child, int(index));
    nodes_[index].end = nodes_.size();
}

}  // namespace ink
