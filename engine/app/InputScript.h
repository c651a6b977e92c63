#pragma once
// Replayable input: a text script of timed gestures in reference canvas pixels (1080 x 1920,
// origin top-left, y down), expanded into finger events at 60 steps per second. A script can also
// carry the stored values it starts from and check what the game answers along the way, so that
// one file reproduces a situation and says what must be true in it.
//
//   # comment                    blank lines and comments are ignored
//   seed clear                   every stored value deleted first: the seeds are the whole store
//   seed pref GameHearts int 4   stored before the first frame (types int, float, string)
//   seed pref "C6 T0" string Unlocked by a friend    (a key with spaces is quoted)
//   at 0.5 tap 540 960           press and release (0.05 s)
//   at 1 press 540 960 0.8       press, hold 0.8 s, release
//   at 2 drag 200 900 800 900 0.5
//   at 3 pinch 540 960 200 400 0.5    two fingers around a point, distance 200 -> 400
//   at 4 turn 540 960 300 90 0.5      two fingers 300 apart turning 90 degrees anticlockwise
//   at 5 back
//   at 5.5 screenshot shot.png
//   at 5.6 expect screen ClienteleScreen   the game's value "screen" must read ClienteleScreen
//   at 5.6 expect pref GameHearts 4        a stored value as text ("absent" for a missing key)
//   at 5.6 expect event LevelStart         an analytics event logged since the run started
//   at 6 quit
//   at 7 background              the app goes to the background (another app, the home screen)
//   at 9 foreground              and comes back
//   at 10 low-memory             the platform is short of memory
//   at 11 context-lost           the renderer lost every texture (Android, on resume)
//
// A value (a seeded string, an expected value) is the rest of the line, or one double-quoted
// word ("" is empty; \" \\ \n \r \t inside quotes). A # outside quotes starts a comment.
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/PreferenceStore.h"

namespace ink {

class NamedValues;

class InputScriptError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// A value put in the preference store before the first frame ("seed pref"), or, with type Clear,
// every stored value deleted first ("seed clear"), so that the script starts from exactly its
// seeds whatever the data folder held.
struct ScriptSeed
{
    enum class Type { Int, Float, String, Clear };
    std::string key;
    Type type = Type::String;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// `expect NAME [ARGUMENT] VALUE`: what the named value must answer at that moment.
struct ScriptExpectation
{
    enum class Want {
        Value,     // this text
        Absent,    // no value (a key that is not stored)
        Present,   // any value (an event that was logged)
        NotValue,  // any answer but this text (an object that is not drawn)
    };
    std::string name;      // "pref", "event", or a value the game registers ("screen")
    std::string argument;  // the key of "pref", the event of "event", the object of "visible"; else empty
    Want want = Want::Value;
    std::string value;  // for Want::Value and Want::NotValue
    std::string where;  // "file:line"
    std::string line;   // the line as written, without its comment
};

struct ScriptEvent
{
    enum class Kind {
        Down,
        Move,
        Up,
        Back,
        Screenshot,
        Quit,
        Expect,
        Background,
        Foreground,
        LowMemory,
        ContextLost
    };
    double time = 0;
    Kind kind = Kind::Down;
    int finger = 0;
    Vec2 position;                // reference canvas pixels
    std::string file;             // Screenshot
    std::size_t expectation = 0;  // Expect: index into expectations()
};

class InputScript
{
  public:
    // Limits that keep a mistyped number from running a test for ever or filling memory.
    static constexpr double kMaxSeconds = 3600;         // times, durations and holds
    static constexpr double kMaxCoordinate = 100000;    // positions and distances, canvas pixels
    static constexpr std::size_t kMaxEvents = 1000000;  // finger events after expansion

    // Throws InputScriptError naming the line at fault; a script without a single line that does
    // something (an action or a seed) is refused too.
    static InputScript Parse(const std::string& text, const std::string& sourceName = "input");
    // Also refuses a path that is a folder or cannot be read.
    static InputScript LoadFile(const std::string& path);

    const std::vector<ScriptEvent>& events() const { return events_; }
    const std::vector<ScriptSeed>& seeds() const { return seeds_; }
    const std::vector<ScriptExpectation>& expectations() const { return expectations_; }
    const ScriptExpectation& expectation(const ScriptEvent& e) const
    {
        return expectations_.at(e.expectation);
    }
    double endTime() const { return events_.empty() ? 0 : events_.back().time; }
    // Events due at or before `time` that were not yet taken.
    std::vector<ScriptEvent> TakeDue(double time);
    // Every event not yet taken (the run is ending).
    std::vector<ScriptEvent> TakeRest();
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<ScriptEvent> events_;
    std::vector<ScriptSeed> seeds_;
    std::vector<ScriptExpectation> expectations_;
    std::size_t next_ = 0;
};

// Every entry as a "seed pref" line, in key order: a script starting with them starts from the
// same stored state (a player's store, or the end of a run, for a bug report).
std::string SeedLines(const std::map<std::string, StoredValue>& entries);

// Puts every seed into `prefs`, in script order, in one batch.
void ApplySeeds(const std::vector<ScriptSeed>& seeds, PreferenceStore& prefs);

// Asks `values` what the expectation names. Empty when it holds; otherwise the failure report:
// the script line with its place, what was expected and what was answered. A name nobody
// registered, or a question that throws, is a failure too.
std::optional<std::string> CheckExpectation(const ScriptExpectation& expectation, const NamedValues& values);

}  // namespace ink
