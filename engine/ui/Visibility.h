#pragma once
// What the screen shows of a named scene object, for input scripts that check a screen
// (`expect visible Leaderboard`, `expect hidden Leaderboard`, `expect pressable SettingsButton`):
//
//   visible  "drawn", or "not drawn: " and why (the object, or the ancestor named, is hidden; it
//            has nothing to draw; it is faded out; it lies off the screen)
//   pressable "pressable" when a press at its middle reaches it or something inside it, else
//            "not pressable: " and what takes the press, or why it cannot be pressed
//
// Drawn means: active in the scene, with an enabled graphic or renderer on it or on an active
// object under it that has something to draw (a label with text, an image not filled to nothing,
// not faded out by a group alpha of 0), at least partly on the screen. Whether something drawn
// later covers it is not asked: a press tells that (pressable).
//
// Names: "Leaderboard" is the one object of that name; "TitleScreen/SettingsButton" is an object
// named SettingsButton whose parent is named TitleScreen (the names end the object's chain of
// parents). None, or several, is an error that says so.
#include <string>

namespace ink {

class Runtime;
class Scene;
class SceneObject;

// Throws std::invalid_argument when no object, or more than one, has that name (or path).
SceneObject& FindNamedObject(const Scene& scene, const std::string& path);

std::string DrawnState(Runtime& runtime, const SceneObject& object);
std::string PressState(Runtime& runtime, const SceneObject& object);

// Registers "visible" and "pressable" with the runtime's named values.
void RegisterVisibilityQueries(Runtime& runtime);

}  // namespace ink
