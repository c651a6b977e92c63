#pragma once
// The guiding hand's rings: a dot that grows, then three rings that grow one after the other
// outwards, and again, for as long as the hand is shown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ink {
class Image;
class Routine;
}  // namespace ink

namespace game {

class TutorialHandMapper final : public ink::Component
{
    INK_COMPONENT(TutorialHandMapper)
  public:
    // A ring grows over this many frames of a 60 Hz display. Taken from the nominal frame rather
    // than the frame in which the hand is made: that frame carries the scene's loading, and its
    // length would make the rings crawl.
    static constexpr float kGrowthFrames = 25;
    static constexpr float kNominalFrameSeconds = 1.0f / 60.0f;

    TutorialHandMapper();
    TutorialHandMapper(const TutorialHandMapper& other);
    ~TutorialHandMapper() override;

    ink::Ref<ink::SceneObject> InitialCircle;
    ink::Ref<ink::SceneObject> OuterRing1Circle;
    ink::Ref<ink::SceneObject> OuterRing2Circle;
    ink::Ref<ink::SceneObject> OuterRing3Circle;
    ink::Ref<ink::Transform> Out3, Out2, Out1, In;
    ink::Ref<ink::Image> Out3_Im, Out2_Im, Out1_Im, In_Im;
    ink::Vec3 zero{0, 0, 0};
    ink::Color fillCol{1, 1, 1, 1};
    float Timer = kGrowthFrames * kNominalFrameSeconds;

    void Start() override;
    void TriggerAnim();
    // One cycle lasts 4 x Timer + 0.1 s.
    float CycleSeconds() const { return 4 * Timer + 0.1f; }

  private:
    void ResetCircles();
    ink::Routine HandRoutine();
};

}  // namespace game
