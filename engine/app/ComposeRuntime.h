#pragma once
// What a runner adds to the core's runtime before a game runs in it (the runtime itself knows
// nothing above the core; input and physics come by themselves, on first use):
//
//   - the named values the engine answers for input scripts, beyond the runtime's own "app":
//       pref       a stored value as text, by key (absent when the key is)
//       event      how often an analytics event was sent in this run, by name (absent when never)
//       visible, pressable   what the screen shows of a named object (engine/ui/Visibility.h)
//     "pref" and "event" ask whatever services are installed at the time of asking, and fail
//     with a reason where there are none;
//   - the interface's layout from the first frame (engine/ui/ScreenAnchor.h), so that every
//     screen-space canvas spans a screen of any shape, anchored elements or not.
//
// The desktop runner and the scenario maker call it; a test that checks scripts against a bare
// runtime may.
namespace ink {

class Runtime;

void ComposeRuntime(Runtime& runtime);

}  // namespace ink
