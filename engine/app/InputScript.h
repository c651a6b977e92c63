#pragma once
// Replayable input: a text script of timed gestures in reference canvas pixels (1080 x 1920,
// origin top-left, y down), expanded into finger events at 60 steps per second.
//
//   # comment                    blank lines and comments are ignored
//   at 0.5 tap 540 960           press and release (0.05 s)
//   at 1 press 540 960 0.8       press, hold 0.8 s, release
//   at 2 drag 200 900 800 900 0.5
//   at 3 pinch 540 960 200 400 0.5    two fingers around a point, distance 200 -> 400
//   at 4 turn 540 960 300 90 0.5      two fingers 300 apart turning 90 degrees anticlockwise
//   at 5 back
//   at 5.5 screenshot shot.png
//   at 6 quit
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ink {

class InputScriptError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

struct ScriptEvent
{
    enum class Kind { Down, Move, Up, Back, Screenshot, Quit };
    double time = 0;
    Kind kind = Kind::Down;
    int finger = 0;
    Vec2 position;     // reference canvas pixels
    std::string file;  // Screenshot
};

class InputScript
{
  public:
    // Throws InputScriptError naming the line at fault.
    static InputScript Parse(const std::string& text, const std::string& sourceName = "input");
    static InputScript LoadFile(const std::string& path);

    const std::vector<ScriptEvent>& events() const { return events_; }
    double endTime() const { return events_.empty() ? 0 : events_.back().time; }
    // Events due at or before `time` that were not yet taken.
    std::vector<ScriptEvent> TakeDue(double time);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace ink
