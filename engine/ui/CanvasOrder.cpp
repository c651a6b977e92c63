/*
 * Flattens the scene's canvases into arrays that hold every parent before its children. Refresh
 * rebuilds the nodes and pieces only when the scene or its structure version differs from the last
 * call, but sorts the trees each time. Add appends one object, then recurses into its children.
 */
#include "engine/ui/CanvasOrder.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/UIRect.h"

namespace ink {

void CanvasOrder::Refresh(Scene& scene)
{
    if (&scene != scene_ || scene.structureVersion() != version_) {
        scene_ = &scene;
        version_ = scene.structureVersion();
        nodes_.clear();
        pieces_.clear();
        trees_.clear();
        for (Canvas* c : scene.FindComponents<Canvas>(true)) {
            SceneObject* p = c->gameObject().parent();
            if (p && p->GetComponentInParent<Canvas>()) continue;  // drawn with its parent's tree
            Tree t{c, nodes_.size(), 0, trees_.size()};
            Add(c->gameObject(), -1);
            // The range stays empty when the canvas's object is pending destruction, because Add
            // then appends nothing.
            t.end = nodes_.size();
            trees_.push_back(t);
        }
    }
    // sortOrder is a plain field: ordered on every call (a handful of canvases).
    std::sort(trees_.begin(), trees_.end(), [](const Tree& a, const Tree& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        // std::sort is not stable, so equal sortOrder values need this tie-break to keep a fixed
        // order.
        return a.creation < b.creation;
    });
}

void CanvasOrder::Add(SceneObject& object, int parent)
{
    // An object waiting for destruction is gone with its subtree as far as drawing is concerned.
    if (object.destroyPending()) return;
    std::size_t index = nodes_.size();
    // The nearest ancestor with a GroupAlpha, taken from the parent's finished node instead of
    // climbing the tree.
    int groupUp = parent < 0                          ? -1
                  : nodes_[std::size_t(parent)].group ? parent
                                                      : nodes_[std::size_t(parent)].groupUp;
    Node n{&object,
           object.GetComponent<GroupAlpha>(),
           object.GetComponent<UIRect>(),
           pieces_.size(),
           0,
           0,
           parent,
           groupUp};
    for (auto& c : object.components())
        if (auto* d = dynamic_cast<Drawable*>(c.get())) pieces_.push_back({c.get(), d});
    n.pieceCount = pieces_.size() - n.firstPiece;
    nodes_.push_back(n);
    for (SceneObject* child : object.children()) Add(*child, int(index));
    // Indexed afresh, since the recursion may have reallocated nodes_. Node 4 with three
    // descendants ends at 8.
    nodes_[index].end = nodes_.size();
}

}  // namespace ink
