// The freestyle layer of the world: the design list of a category (four slots, each a frame with
// the design in it and a lock over it while it is locked, and a line telling how designs are
// opened), the sheet the chosen design is coloured on, and the freestyle canvas that holds it.
// The designs are world objects with colliders, so the slots, the sheet and the locks are drawn in
// the world too, layered around the designs.
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scene/Screens/Screens.h"
#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"

namespace game {

using namespace kit;

namespace {

// World units: one is 100 canvas units, the world origin is the canvas centre.
constexpr ink::Vec2 kSlotSize{4.7f, 5.6f};
constexpr ink::Vec2 kSlotCentres[kDesignsPerCategory] = {
    {-2.5f, 3.15f}, {2.5f, 3.15f}, {-2.5f, -2.75f}, {2.5f, -2.75f}};
constexpr float kDesignInSlot = 1.5f;  // scale of a design in its slot
// The colouring sheet, left of the palette and of its tab, under the row of the save, camera and
// share buttons and above the sliders and the colouring tools' bar (which stay clear of the banner
// ad along the bottom), the point a design is coloured at, and its scale there.
constexpr ink::Vec2 kSheetCentre{-1.65f, 0.05f};
constexpr ink::Vec2 kSheetSize{7.0f, 8.3f};
constexpr ink::Vec2 kDesignCentre{-1.35f, -0.35f};
constexpr float kColouringScale = 2.2f;

ink::SpriteRenderer& WorldCard(ink::Scene& scene, const std::string& name, ink::SceneObject& parent,
                               ink::Vec2 pos, ink::Vec2 size, ink::Color colour, const char* layer,
                               int order = 0)
{
    ink::SceneObject& obj = scene.CreateObject(name, &parent);
    obj.transform().SetLocalPosition({pos, 0});
    auto& card = obj.AddComponent<ink::SpriteRenderer>();
    card.sprite = RoundedSprite(size * 100.0f, 40);
    card.size = size;
    card.SetColor(colour);
    card.sortingLayer = layer;
    card.sortingOrder = order;
    return card;
}

void WorldPicture(ink::Scene& scene, const std::string& name, ink::SceneObject& parent, float size,
                  const ArtPtr& art, const char* layer, int order)
{
    ink::SceneObject& obj = scene.CreateObject(name, &parent);
    auto& picture = obj.AddComponent<ink::VectorImage>();
    picture.document = art;
    picture.pixelsPerUnit = art ? std::max(art->viewBox.w, art->viewBox.h) / size : 100;
    picture.sortingLayer = layer;
    picture.sortingOrder = order;
}

}  // namespace

void BuildFreestyleDesigns(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    GameManager& gm = *refs.gm;
    ScreenManager& sm = *refs.sm;
    ink::SceneObject& root = scene.CreateObject("FSStartPoint");

    ink::SceneObject& list = scene.CreateObject("FreeStyleTattoosGrid", &root);
    ink::SceneObject& slots = scene.CreateObject("FreeStyleTemplateTattooGridObject", &list);
    for (int k = 0; k < kDesignsPerCategory; ++k) {
        ink::SpriteRenderer& frame = WorldCard(scene, "Slot" + std::to_string(k), slots, kSlotCentres[k],
                                               kSlotSize, kPaper, "Background");
        ink::SceneObject& slot = frame.gameObject();
        auto& handler = slot.AddComponent<FreeStyleTattooHandler>();
        handler.refGM = &gm;
        handler.tattooindex = k;
        // Child 0 holds the design, child 1 is the lock drawn over it.
        ink::SceneObject& holder = scene.CreateObject("Design", &slot);
        holder.transform().SetLocalScale({kDesignInSlot, kDesignInSlot, 1});
        ink::SpriteRenderer& lock =
            WorldCard(scene, "Lock", slot, {0, 0}, kSlotSize, {0.16f, 0.12f, 0.12f, 0.6f}, "Foreground");
        WorldPicture(scene, "Padlock", lock.gameObject(), 1.4f, Icon(content, "lock"), "Foreground", 1);
        lock.gameObject().SetActive(false);
    }
    gm.FreeStyleTemplateTattooGridObject = &slots.transform();

    // The words under the list are interface: a canvas of their own, drawn under the main one.
    ink::SceneObject& words = scene.CreateObject("FreeStyleTattoosHint", &list);
    words.AddComponent<ink::Canvas>().sortOrder = -1;
    words.AddComponent<ink::UIRect>().size = ink::Runtime::kCanvasReference;
    Label(scene, "Tap", words, {0, -650}, {1000, 60}, "Tap a design to colour it: one ticket each",
          kBodyType * 0.9f, kInk, true);
    Label(scene, "Locked", words, {0, -720}, {1000, 60},
          "Locked designs open as you earn 3 stars with clients", kCaptionType, kMuted);
    list.SetActive(false);
    gm.FreeStyleTattoosGrid = &list;

    // The sheet the design is coloured on, with a soft shadow under it.
    ink::SpriteRenderer& sheet =
        WorldCard(scene, "FSBackgroundMask", root, kSheetCentre, kSheetSize, kWhite, "Background", 1);
    WorldCard(scene, "Shadow", sheet.gameObject(), {0, -0.1f}, kSheetSize, {0.3f, 0.2f, 0.15f, 0.18f},
              "Background", 0);
    sheet.gameObject().SetActive(false);
    gm.FSBackgroundMask = &sheet.gameObject();

    // The freestyle canvas: the design is put at its origin; its own scale is the zoom's.
    ink::SceneObject& place = scene.CreateObject("FSCanvas", &root);
    place.transform().SetLocalPosition({kDesignCentre, 0});
    place.transform().SetLocalScale({kColouringScale, kColouringScale, 1});
    ink::SceneObject& canvas = scene.CreateObject("FSTransform", &place);
    auto& zoom = canvas.AddComponent<PinchHandler>();
    zoom.GM = &gm;
    zoom.SetEnabled(false);
    sm.FSTransform = &canvas.transform();

    root.SetActive(false);
    sm.FSStartPoint = &root;
}

}  // namespace game
