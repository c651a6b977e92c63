#pragma once
// The interface trees flattened in drawing order: top-level canvases by ascending sortOrder (equal
// orders in creation order, a canvas inside another drawn as part of its tree), each tree depth
// first with later siblings on top. Built once and kept until the scene's structure changes, so
// drawing and finding the element under a press walk a list instead of the scene. Canvases below
// an inactive object are left out; they are looked for again when an object is switched on or off,
// which walks only the active objects and keeps the lists when the same canvases are found.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/GroupAlpha.h"

namespace ink {

class Scene;
class Component;
class Drawable;
class Canvas;
class UIRect;

class CanvasOrder
{
  public:
    struct Piece
    {
        Component* component;
        Drawable* drawable;
    };
    struct Node
    {
        SceneObject* object;
        GroupAlpha* group;                   // the object's first GroupAlpha, if any
        UIRect* rect;                        // the object's first UIRect, if any
        std::size_t firstPiece, pieceCount;  // its drawn components, in component order
        std::size_t end;                     // one past the last node of its subtree
        int parent;                          // index of the parent node, -1 for a canvas root
        int groupUp;                         // the nearest node above with a GroupAlpha, or -1
    };
    struct Tree
    {
        Canvas* canvas;
        std::size_t first, end;  // its nodes
        std::size_t creation;    // ties of sortOrder keep creation order
    };

    // Rebuilds the lists when the scene's structure changed since the last call, or another set of
    // canvases is in reach, and orders the trees by their canvases' current sortOrder.
    void Refresh(Scene& scene);
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // Every top-level canvas on an active object with no inactive object above it (its component
    // may be disabled), in drawing order; each tree holds its inactive objects too.
    const std::vector<Tree>& trees() const { return trees_; }

    // Walks `tree`'s shown nodes in drawing order, each with its alpha (its groups' alphas
    // multiplied down): a node that is inactive, about to be destroyed or at most `hidden` opaque
    // is left out with its subtree. `alpha` is scratch, one entry per node. `visit(index, node,
    // alpha)` returns false to stop; the walk returns whether it went to the end.
    template <class Visit>
    bool VisitShown(const Tree& tree, float hidden, std::vector<float>& alpha, Visit&& visit) const
    {
        alpha.resize(nodes_.size());
        for (std::size_t i = tree.first; i < tree.end;) {
            const Node& n = nodes_[i];
            if (!n.object->activeSelf() || n.object->destroyPending()) {
                i = n.end;
                continue;
            }
            float a = n.parent >= 0 ? alpha[std::size_t(n.parent)] : 1.0f;
            if (n.group && n.group->enabled()) a *= n.group->alpha;
            alpha[i] = a;
            if (a <= hidden) {
                i = n.end;
                continue;
            }
            if (!visit(i, n, a)) return false;
            ++i;
        }
        return true;
    }

  private:
    static void FindTops(SceneObject& object, std::vector<Canvas*>& tops);
    void Add(SceneObject& object, int parent);

    const Scene* scene_ = nullptr;
    uint64_t version_ = ~uint64_t(0), activation_ = ~uint64_t(0);
    std::vector<Canvas*> tops_;  // in creation order
    std::vector<Node> nodes_;
    std::vector<Piece> pieces_;
    std::vector<Tree> trees_;
};

}  // namespace ink
