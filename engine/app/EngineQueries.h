#pragma once
// The named values the engine answers for input scripts, beyond the runtime's own "app":
//
//   pref     a stored value as text, by key (absent when the key is)
//   event    how often an analytics event was sent in this run, by name (absent when never)
//   visible, pressable   what the screen shows of a named object (engine/ui/Visibility.h)
//
// "pref" and "event" ask whatever services are installed at the time of asking, and fail with a
// reason where there are none. Whoever runs scripts against a runtime registers them: the desktop
// runner, the scenario maker, a test.
namespace ink {

class Runtime;

void RegisterEngineQueries(Runtime& runtime);

}  // namespace ink
