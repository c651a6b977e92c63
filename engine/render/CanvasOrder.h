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

namespace ink {

class Scene;
class SceneObject;
class Component;
class Drawable;
class Canvas;
class GroupAlpha;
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
