/*
 * Animates the tutorial hand's four circles, growing them one after another in an endless loop.
 * Start caches their transforms and images and then calls TriggerAnim, which can also be called
 * later to begin the animation afresh. ResetCircles puts the circles back to their starting look,
 * both before the routine starts and at the end of each cycle.
 */
#include "game/Scripts/Mappers/TutorialHandMapper.h"

#include "game/Scripts/EngineTypes.h"

namespace game {

TutorialHandMapper::TutorialHandMapper() = default;
TutorialHandMapper::TutorialHandMapper(const TutorialHandMapper& other) = default;
TutorialHandMapper::~TutorialHandMapper() = default;

void TutorialHandMapper::Start()
{
    // The references must be filled before TriggerAnim, because ResetCircles skips any that are
    // unset.
    Out3 = &OuterRing3Circle->transform();
    Out2 = &OuterRing2Circle->transform();
    Out1 = &OuterRing1Circle->transform();
    In = &InitialCircle->transform();
    Out3_Im = OuterRing3Circle->GetComponent<ink::Image>();
    Out2_Im = OuterRing2Circle->GetComponent<ink::Image>();
    Out1_Im = OuterRing1Circle->GetComponent<ink::Image>();
    In_Im = InitialCircle->GetComponent<ink::Image>();
    TriggerAnim();
}

void TutorialHandMapper::TriggerAnim()
{
    ResetCircles();
    // Stops a running loop first, so that two never scale the same circles at once.
    StopRoutine("HandRoutine");
    StartRoutine("HandRoutine", HandRoutine());
}

void TutorialHandMapper::ResetCircles()
{
    for (ink::Transform* t : {Out3.get(), Out2.get(), Out1.get(), In.get()})
        if (t) t->SetLocalScale(zero);
    for (ink::Image* im : {Out3_Im.get(), Out2_Im.get(), Out1_Im.get(), In_Im.get()})
        if (im) im->color = fillCol;
}

// Each cycle ends where TriggerAnim starts one: the circles back to nothing and white. The routine
// goes round itself rather than restarting itself by name from inside.
ink::Routine TutorialHandMapper::HandRoutine()
{
    for (;;) {
        // The order runs from the inner circle outwards.
        for (ink::Ref<ink::SceneObject> circle :
             {InitialCircle, OuterRing1Circle, OuterRing2Circle, OuterRing3Circle}) {
            runtime().tweens().Scale(*circle, ink::Vec3{1, 1, 1}, Timer).SetEase(ink::Ease::Linear);
            // Waits as long as the tween lasts, so each circle is full size before the next
            // begins. With Timer at 0.5 a cycle takes 4 x 0.5 + 0.1 = 2.1 seconds.
            co_await ink::WaitSeconds(Timer);
        }
        co_await ink::WaitSeconds(0.1f);
        ResetCircles();
    }
}

}  // namespace game
