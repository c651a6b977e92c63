#pragma once
// The engine as the game's scripts use it: every engine header the scripts need, and a few short
// helpers so the scripts read like the game's logic rather than like engine plumbing.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WebClient.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UIRect.h"
#include "engine/render/VectorImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace game {

using VectorArt = std::shared_ptr<const ink::VectorArt>;

inline ink::Runtime& CurrentRuntime()
{
    ink::Runtime* rt = ink::Runtime::Current();
    if (!rt) throw std::logic_error("no runtime is running");
    return *rt;
}

// The preference store of the running game; a game without one is a start-up fault.
inline ink::PreferenceStore& Prefs()
{
    ink::PreferenceStore* prefs = CurrentRuntime().services().prefs;
    if (!prefs) throw ink::EmptyReference("the runtime has no preference store");
    return *prefs;
}

// The current time of the running game; a game without a clock is a start-up fault.
inline ink::DateTime Now()
{
    ink::Clock* clock = CurrentRuntime().services().clock;
    if (!clock) throw ink::EmptyReference("the runtime has no clock");
    return clock->Now();
}

// A seed for a component's own random engine, drawn from the clock's random numbers: fixed with a
// manual clock (--clock), so that a replay draws the same numbers; a fixed one without a clock.
inline std::uint32_t RandomSeed()
{
    ink::Clock* clock = CurrentRuntime().services().clock;
    return clock ? static_cast<std::uint32_t>(clock->RandomRange(0, INT32_MAX)) : 5489u;
}

inline ink::AnalyticsService* Analytics()
{
    return CurrentRuntime().services().analytics;
}
inline ink::WebClient* Web()
{
    return CurrentRuntime().services().web;
}

inline bool PrimaryPressedThisFrame(ink::Runtime& rt)
{
    return ink::Input::Of(rt).GetMouseButtonDown(0);
}
inline ink::Vec2 PrimaryPosition(ink::Runtime& rt)
{
    return ink::Input::Of(rt).mousePosition();
}

inline void SetButtonInteractable(ink::SceneObject& obj, bool on)
{
    if (auto* button = obj.GetComponent<ink::Button>()) button->interactable = on;
}

inline void ShowArtwork(ink::VectorImage& image, const VectorArt& art)
{
    image.document = art;
}

inline void PlayClip(ink::AudioSource& source, const std::shared_ptr<const ink::AudioClip>& clip)
{
    source.clip = clip;
    source.Play();
}
inline bool IsPlaying(const ink::AudioSource& source)
{
    return source.isPlaying();
}

}  // namespace game
