#pragma once
// Small handlers on grid items: category buttons, design templates, freestyle slots, leaderboard
// rows, and the tiny scene behaviours (sunray, pulsing badge).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerHandlers.h"
#include "game/Scripts/Managers/CategoryManager.h"

namespace ink {
class VectorImage;
class TextLabel;
class Button;
class Image;
}  // namespace ink
namespace ink {
struct VectorArt;
}

namespace game {

class GameManager;

class CategoryHandler final : public ink::Component
{
    INK_COMPONENT(CategoryHandler)
  public:
    CategoryHandler();
    CategoryHandler(const CategoryHandler& other);
    ~CategoryHandler() override;

    CategoryID SelectedCategory = CategoryID::None;
    ink::Ref<ink::VectorImage> CategorySelection;
    ink::Ref<ink::TextLabel> CategoryName;
    ink::Ref<ink::SceneObject> UnlockedArea;
    ink::Ref<ink::Button> CategoryButton;
    ink::Ref<ink::TextLabel> CategoryUnlockText;
    ink::Ref<ink::SceneObject> NewIndicator;
    bool IsLocked = false;
    ink::Ref<ink::Image> LockedBG;
    ink::Ref<ink::SceneObject> Lock;

    void SendCategory();
    void SendCategory_FS();
};

class TattooTemplateHandler final : public ink::Component
{
    INK_COMPONENT(TattooTemplateHandler)
  public:
    TattooTemplateHandler();
    TattooTemplateHandler(const TattooTemplateHandler& other);
    ~TattooTemplateHandler() override;

    CategoryID SelectedCategory = CategoryID::None;
    ink::Ref<ink::VectorImage> TemplateTattoo;
    ink::Ref<ink::SceneObject> CurrentSelectionIndication;
    ink::Ref<GameManager> refGM;

    void Start() override;
    void OnTattooSelection();
    // Position of the picture among the designs of the category; -1 when no record holds it.
    int FindIndex(CategoryID CurrCategory, const std::shared_ptr<const ink::VectorArt>& CurrAsset) const;

  private:
    void FindGameManager();
};

// One freestyle design slot. Its first child's first child is the design placed in it; the
// design's box collider is its tap area, switched off while the design is locked.
class FreeStyleTattooHandler final : public ink::Component, public ink::IPointerClickHandler
{
    INK_COMPONENT(FreeStyleTattooHandler)
  public:
    FreeStyleTattooHandler();
    FreeStyleTattooHandler(const FreeStyleTattooHandler& other);
    ~FreeStyleTattooHandler() override;

    ink::Ref<GameManager> refGM;
    int tattooindex = 0;

    // A press on the design: one heart opens it for colouring.
    void OnTattooPress();
    void OnPointerClick(const ink::PointerEvent&) override { OnTattooPress(); }
    // The design in the slot, if any.
    ink::Transform* Design() const;
};

class BodyPartHandler final : public ink::Component
{
    INK_COMPONENT(BodyPartHandler)
  public:
    ink::Ref<ink::Transform> TattooOrigin;
};

class RankHandler final : public ink::Component
{
    INK_COMPONENT(RankHandler)
  public:
    RankHandler();
    RankHandler(const RankHandler& other);
    ~RankHandler() override;

    ink::Ref<ink::Image> ProfileDP;
    ink::Ref<ink::TextLabel> ProfileName;
    ink::Ref<ink::TextLabel> StarsText;
    ink::Ref<ink::TextLabel> CurrentRank;
};

// Turns its object clockwise at 30 degrees per second.
class SunrayHandler final : public ink::Component
{
    INK_COMPONENT(SunrayHandler)
  public:
    ink::Ref<ink::Transform> myTrans;
    void Start() override { myTrans = &transform(); }
    void Update() override;
};

// Pulses its object's scale between 1 and 1.1 without end.
class NewIndicatorAnimHandler final : public ink::Component
{
    INK_COMPONENT(NewIndicatorAnimHandler)
  public:
    void Start() override;
};

}  // namespace game
