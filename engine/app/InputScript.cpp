/*
 * Turns the text of an input script into a time-sorted list of events, together with the stored
 * values to seed and the expectations to check. Parse goes line by line: a LineParser splits the
 * line into words and hands them out in order, and a line it cannot accept is thrown as an
 * InputScriptError that starts with the source name and line number. Gestures are expanded into
 * finger events at this stage, so playback just moves the cursor next_ through the list with
 * TakeDue and TakeRest. ApplySeeds and CheckExpectation carry out the other two parts. SeedLines
 * goes the opposite way, writing stored entries as lines that ParseSeed reads back.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/NamedValues.h"
#include "engine/input/TwoFingers.h"
#include "engine/platform/PreferenceStore.h"

namespace ink {
namespace {

// Longest gap in seconds between two moves of a gesture, and also the pause between its last move
// and the lift.
constexpr double kStep = 1.0 / 60.0;
constexpr double kTapLength = 0.05;

using Kind = ScriptEvent::Kind;

// The positions are kept beside the text because Rest copies a value straight from the line, with
// the spacing between its words, which the split words no longer hold.
struct Word
{
    std::string text;        // without quotes, escapes resolved
    std::size_t begin, end;  // where it stands in the line, quotes included
    bool quoted = false;
};

// Splits a line into words. A # outside quotes ends the line; `code` gets the line without it.
std::vector<Word> SplitLine(const std::string& line, std::string& code, const std::string& where)
{
    std::vector<Word> words;
    std::size_t i = 0, n = line.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    code = line;
    while (i < n) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            // The loop for unquoted words also stops at a #, so in "tap 5 6#note" the comment is
            // cut although no space stands before it. Inside quotes the # is consumed as text and
            // never gets here.
            code = line.substr(0, i);
            break;
        }
        Word w{{}, i, i, false};
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // With a backslash as the last character of the line there is nothing to look at,
                // so it is added as text, the loop ends and the quote is reported as not closed.
                if (c == '\\' && i < n) {
                    // \" and \\ stand for themselves; \n, \r and \t for a line break, a return and a tab.
                    switch (line[i]) {
                        case '"':
                        case '\\':
                            c = line[i++];
                            break;
                        case 'n':
                            c = '\n';
                            ++i;
                            break;
                        case 'r':
                            c = '\r';
                            ++i;
                            break;
                        case 't':
                            c = '\t';
                            ++i;
                            break;
                        // An unknown escape is kept as written: the backslash is added now and the
                        // character after it on the next turn, so \q stays two characters.
                        default:
                            break;
                    }
                }
                w.text += c;
            }
            if (!closed) throw InputScriptError(where + ": a quote is not closed");
            // Without this check, "a"b would quietly become two words.
            if (i < n && !space(line[i]) && line[i] != '#')
                throw InputScriptError(where + ": put a space after the closing quote");
        } else {
            while (i < n && !space(line[i]) && line[i] != '#') {
                if (line[i] == '"') throw InputScriptError(where + ": a quote inside a word");
                w.text += line[i++];
            }
        }
        w.end = i;
        words.push_back(std::move(w));
    }
    while (!code.empty() && space(code.back())) code.pop_back();
    // Only `code` is trimmed. The begin and end of each word still count from the start of the
    // untrimmed line, so they must not be used on `code`.
    std::size_t lead = 0;
    while (lead < code.size() && space(code[lead])) ++lead;
    code.erase(0, lead);
    return words;
}

// Accepts the whole word or nothing, so "5px" fails. std::from_chars does not take a leading plus,
// so one is skipped by hand, but not in "+-5", which would otherwise read as -5. It does accept
// "inf" and "nan", so callers have to test for a finite value themselves.
bool ParseDouble(const std::string& s, double& out)
{
    const char* begin = s.data();
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') ++begin;
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && begin != end;
}

// A forward-only cursor over the words of one line. The reading methods each take the next word or
// words, so callers must ask in the order in which the script writes them, and finish with End to
// refuse leftovers.
class LineParser
{
  public:
    LineParser(const std::string& line, std::string where) : where_(std::move(where))
    {
        // Passes the member where_, because the parameter has already been moved from. SplitLine
        // may throw, so where_ has to be set by now.
        words_ = SplitLine(line, code_, where_);
        line_ = line;
    }

    // Being [[noreturn]], it lets callers carry on below a failed check without a return of their
    // own.
    [[noreturn]] void Fail(const std::string& why) const { throw InputScriptError(where_ + ": " + why); }
    const std::string& where() const { return where_; }
    const std::string& code() const { return code_; }
    bool empty() const { return words_.empty(); }
    bool more() const { return next_ < words_.size(); }

    const Word& Next(const std::string& what)
    {
        if (!more()) Fail("missing " + what);
        // The reference points into words_, which does not change after construction, so it stays
        // valid as long as the parser does.
        return words_[next_++];
    }
    std::string Text(const std::string& what) { return Next(what).text; }
    // A number within [min, max]; `what` names it in the message.
    double Number(const std::string& what, double min, double max, bool minOpen = false)
    {
        std::string w = Text(what);
        double v = 0;
        // The finite test turns away "inf" and "nan". With minOpen the lower limit itself is
        // refused: a duration of 0 fails, while a start time of 0 is fine.
        bool ok = ParseDouble(w, v) && std::isfinite(v) && v <= max && (minOpen ? v > min : v >= min);
        if (!ok) {
            std::ostringstream range;
            range << (minOpen ? "more than " : "from ") << min << (minOpen ? " and up to " : " to ") << max;
            Fail(what + " must be a number " + range.str() + ", got \"" + w + "\"");
        }
        return v;
    }
    float Coordinate(const std::string& what)
    {
        return static_cast<float>(Number(what, -InputScript::kMaxCoordinate, InputScript::kMaxCoordinate));
    }
    float Distance(const std::string& what)
    {
        return static_cast<float>(Number(what, 0, InputScript::kMaxCoordinate, true));
    }
    double Duration(const std::string& what) { return Number(what, 0, InputScript::kMaxSeconds, true); }

    // The rest of the line as one value: a single quoted word, or the words as written.
    std::string Rest(const std::string& what)
    {
        if (!more()) Fail("missing " + what);
        std::size_t first = next_;
        // Takes the remaining words at once, so a later End finds nothing left to complain about.
        next_ = words_.size();
        restQuoted_ = words_[first].quoted;
        if (words_[first].quoted) {
            // A value such as "a" b is refused, since it is unclear whether the quotes belong to
            // the text.
            if (first + 1 != words_.size()) Fail("quote the whole " + what + " or none of it");
            return words_[first].text;
        }
        for (std::size_t k = first; k < words_.size(); ++k)
            if (words_[k].quoted) Fail("quote the whole " + what + " or none of it");
        // Copied from the original line, not joined from words, so two spaces between words
        // survive. Spaces after the last word and a trailing comment lie beyond its end and are
        // left out.
        return line_.substr(words_[first].begin, words_.back().end - words_[first].begin);
    }
    // Whether the last Rest was written in quotes ("absent" in quotes is that text, not a missing key).
    bool restQuoted() const { return restQuoted_; }
    void End(const std::string& after)
    {
        if (more()) Fail("unexpected \"" + words_[next_].text + "\" after " + after);
    }

  private:
    std::string where_, line_, code_;
    std::vector<Word> words_;
    std::size_t next_ = 0;
    bool restQuoted_ = false;
};

// Two fingers around `centre`, their distance and angle over normalised time s coming from `at`.
template <class At>
void TwoFingers(std::vector<ScriptEvent>& out, double t, double dur, Vec2 centre, At at)
{
    // s runs from 0 at the touch to 1 at the end. The caller's `at` decides what changes on the
    // way: the distance for a pinch, the angle for a turn.
    auto place = [&](double s) {
        auto [distance, radians] = at(s);
        return TwoFingerPositions(centre, distance, radians);
    };
    FingerPair start = place(0.0);
    out.push_back({t, Kind::Down, 0, start.first, {}});
    out.push_back({t, Kind::Down, 1, start.second, {}});
    // Rounded up, so the moves are never further apart than kStep. A gesture of 0.04 s gives 0.04
    // * 60 = 2.4, hence 3 steps, with moves about 0.013, 0.027 and 0.04 s after the touch.
    int steps = std::max(1, static_cast<int>(std::ceil(dur / kStep)));
    for (int i = 1; i <= steps; ++i) {
        FingerPair p = place(double(i) / steps);
        out.push_back({t + i * dur / steps, Kind::Move, 0, p.first, {}});
        out.push_back({t + i * dur / steps, Kind::Move, 1, p.second, {}});
    }
    FingerPair end = place(1.0);
    // The fingers rest at their end positions for one kStep before lifting, so the gesture takes
    // that much longer than its written duration.
    out.push_back({t + dur + kStep, Kind::Up, 0, end.first, {}});
    out.push_back({t + dur + kStep, Kind::Up, 1, end.second, {}});
}

// Reads what follows the word "seed", which Parse has already taken. Problems are thrown, so a
// half-filled seed is never returned.
ScriptSeed ParseSeed(LineParser& p)
{
    const std::string what = p.Text("what to seed (pref or clear)");
    ScriptSeed seed;
    if (what == "clear") {
        seed.type = ScriptSeed::Type::Clear;
        p.End("clear");
        return seed;
    }
    if (what != "pref") p.Fail("only \"seed pref KEY TYPE VALUE\" and \"seed clear\" are known");
    seed.key = p.Text("the key");
    // An empty key can be written only as "", since an unquoted word has at least one character.
    if (seed.key.empty()) p.Fail("the key is empty");
    std::string type = p.Text("the type (int, float or string)");
    if (type == "int") {
        seed.type = ScriptSeed::Type::Int;
        std::string v = p.Text("the value");
        // Reading stops at the first character that is not part of a whole number, so "4.5" leaves
        // text over and fails. "2147483648" fails through ec, and a leading plus is not accepted
        // for this type.
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed.intValue);
        if (ec != std::errc() || end != v.data() + v.size())
            p.Fail("an int seed wants a whole number from -2147483648 to 2147483647, got \"" + v + "\"");
    } else if (type == "float") {
        seed.type = ScriptSeed::Type::Float;
        std::string v = p.Text("the value");
        // Read as a float, not through a double: a float's shortest form reads back as that float.
        double d = 0;
        const char* begin = v.data() + (v.size() > 1 && v[0] == '+' && v[1] != '-' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, v.data() + v.size(), seed.floatValue);
        // Both readings must succeed. "1e39" is a valid double but too large for a float, so ec
        // refuses it.
        if (!ParseDouble(v, d) || ec != std::errc() || end != v.data() + v.size() ||
            !std::isfinite(seed.floatValue))
            p.Fail("a float seed wants a finite number, got \"" + v + "\"");
    } else if (type == "string") {
        seed.type = ScriptSeed::Type::String;
        // Here a bare absent is ordinary text, unlike in an expectation. An empty string has to be
        // written as "", because a line that ends after the type is missing its value.
        seed.stringValue = p.Rest("value");
    } else {
        p.Fail("the type must be int, float or string, got \"" + type + "\"");
    }
    p.End("the value");
    return seed;
}

ScriptExpectation ParseExpectation(LineParser& p)
{
    ScriptExpectation x;
    // Kept with the expectation so that CheckExpectation can quote the script line long after
    // parsing.
    x.where = p.where();
    x.line = p.code();
    x.name = p.Text("what to expect (screen, pref KEY, event NAME, ...)");
    if (x.name == "event") {
        x.argument = p.Text("the event name");
        x.want = ScriptExpectation::Want::Present;
        // `expect event NAME absent`: never logged in this run.
        if (p.more()) {
            const std::string word = p.Text("absent");
            if (word != "absent")
                p.Fail("after the event name only \"absent\" may follow, got \"" + word + "\"");
            x.want = ScriptExpectation::Want::Absent;
        }
        p.End("the event name");
        return x;
    }
    // What the screen shows: `visible NAME`, `hidden NAME` and `pressable NAME` name a scene object
    // (or a path of names, "TitleScreen/SettingsButton"); the engine answers them.
    if (x.name == "visible" || x.name == "hidden" || x.name == "pressable") {
        x.argument = p.Rest("the object's name");
        // All three words end up as a question and a text to compare with. "pressable" wants the
        // answer "pressable" and "visible" wants "drawn". "hidden" asks the same question as
        // "visible" but wants an answer other than "drawn".
        if (x.name == "pressable") {
            x.value = "pressable";
        } else {
            x.want = x.name == "visible" ? ScriptExpectation::Want::Value : ScriptExpectation::Want::NotValue;
            x.name = "visible";
            x.value = "drawn";
        }
        return x;
    }
    // Only "pref" has an argument in this last form. For other names everything after the name is
    // the value, as in "expect screen ClienteleScreen".
    if (x.name == "pref") x.argument = p.Text("the key");
    x.value = p.Rest("expected value");
    // Bare absent asks for no value at all, while "absent" in quotes asks for that very text.
    // restQuoted is needed to tell them apart, because the quotes are gone from x.value.
    if (x.value == "absent" && !p.restQuoted()) x.want = ScriptExpectation::Want::Absent;
    return x;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName)
{
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto& ev = script.events_;
    // std::getline removes only the line feed. The return left by Windows line ends counts as a
    // space in SplitLine.
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the numbers in messages match the file.
        ++lineNo;
        LineParser p(line, sourceName + ":" + std::to_string(lineNo));
        if (p.empty()) continue;
        std::string first = p.Text("an action");
        if (first == "seed") {
            script.seeds_.push_back(ParseSeed(p));
            continue;
        }
        if (first != "at") p.Fail("expected \"at TIME ACTION ...\" or \"seed pref KEY TYPE VALUE\"");
        // Times need not rise from line to line, as the events are sorted at the end.
        const double t = p.Number("the time", 0, kMaxSeconds);
        const std::string verb = p.Text("an action after the time");
        if (verb == "tap" || verb == "press") {
            // Words are read inside braces because C++ evaluates a braced list from left to right.
            // As ordinary function arguments, x and y could be read in either order.
            Vec2 at{p.Coordinate("x"), p.Coordinate("y")};
            double hold = verb == "tap" ? kTapLength : p.Duration("the hold time");
            ev.push_back({t, Kind::Down, 0, at, {}});
            ev.push_back({t + hold, Kind::Up, 0, at, {}});
        } else if (verb == "drag") {
            Vec2 a{p.Coordinate("x1"), p.Coordinate("y1")};
            Vec2 b{p.Coordinate("x2"), p.Coordinate("y2")};
            double dur = p.Duration("the drag duration");
            ev.push_back({t, Kind::Down, 0, a, {}});
            int steps = std::max(1, static_cast<int>(std::ceil(dur / kStep)));
            for (int i = 1; i <= steps; ++i) {
                // The share of the way covered. In a drag from x 200 to x 800 the finger is at 500
                // when s is 0.5.
                float s = float(i) / steps;
                ev.push_back({t + i * dur / steps, Kind::Move, 0, a + (b - a) * s, {}});
            }
            ev.push_back({t + dur + kStep, Kind::Up, 0, b, {}});
        } else if (verb == "pinch") {
            Vec2 c{p.Coordinate("x"), p.Coordinate("y")};
            float from = p.Distance("the start distance"), to = p.Distance("the end distance");
            double dur = p.Duration("the pinch duration");
            // The fingers keep angle 0 and only their distance changes: from 200 to 400 it is 250
            // when s is 0.25.
            TwoFingers(ev, t, dur, c, [&](double s) {
                return std::pair{float(from + (to - from) * s), 0.0f};
            });
        } else if (verb == "turn") {
            Vec2 c{p.Coordinate("x"), p.Coordinate("y")};
            float distance = p.Distance("the distance");
            // Not reduced to one round: the angle is travelled step by step, so 720 turns the
            // fingers round twice.
            float degrees = static_cast<float>(p.Number("the angle", -36000, 36000));
            double dur = p.Duration("the turn duration");
            // Script y points down, so an anticlockwise turn on screen is a negative angle here.
            TwoFingers(ev, t, dur, c, [&](double s) {
                return std::pair{distance, -DegToRad(float(degrees * s))};
            });
        } else if (verb == "back") {
            ev.push_back({t, Kind::Back, 0, {}, {}});
        } else if (verb == "quit") {
            ev.push_back({t, Kind::Quit, 0, {}, {}});
        } else if (verb == "background") {
            ev.push_back({t, Kind::Background, 0, {}, {}});
        } else if (verb == "foreground") {
            ev.push_back({t, Kind::Foreground, 0, {}, {}});
        } else if (verb == "low-memory") {
            ev.push_back({t, Kind::LowMemory, 0, {}, {}});
        } else if (verb == "context-lost") {
            ev.push_back({t, Kind::ContextLost, 0, {}, {}});
        } else if (verb == "screenshot") {
            std::string file = p.Rest("file name for the screenshot");
            ev.push_back({t, Kind::Screenshot, 0, {}, file});
        } else if (verb == "expect") {
            // The expectation goes in first, so its index is size() - 1. Sorting moves the events
            // but not expectations_, so the index stays right.
            script.expectations_.push_back(ParseExpectation(p));
            ev.push_back({t, Kind::Expect, 0, {}, {}, script.expectations_.size() - 1});
        } else {
            p.Fail("unknown action \"" + verb + "\"");
        }
        p.End(verb);
        // Tested after each line, not each event. The longest single line, a two-finger gesture of
        // 3600 s, adds about 432,000 events before the test sees them, so the overshoot is
        // bounded.
        if (ev.size() > kMaxEvents)
            p.Fail("the script expands to more than " + std::to_string(kMaxEvents) + " finger events");
    }
    // An expectation always comes with an event, so a script holding nothing but expectations
    // passes, as does one with seeds alone.
    if (ev.empty() && script.seeds_.empty())
        throw InputScriptError(sourceName + ": the script has no actions");
    // Stable, so events with equal times keep their script order. An expect written below a tap at
    // the same time is checked after the touch, and finger 0 stays ahead of finger 1.
    std::stable_sort(ev.begin(), ev.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::LoadFile(const std::string& path)
{
    // The overload with an error code does not throw. A path that does not exist gives false here
    // and is reported when opening fails.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw InputScriptError("input script " + path + " is a folder, not a file");
    std::ifstream f(path, std::ios::binary);
    if (!f) throw InputScriptError("cannot read input script " + path);
    std::stringstream ss;
    // An empty file sets the fail bit on ss, not on f, so it gets past the check below and Parse
    // reports that the script has no actions.
    ss << f.rdbuf();
    if (f.bad()) throw InputScriptError("cannot read input script " + path);
    return Parse(ss.str(), path);
}

std::vector<ScriptEvent> InputScript::TakeDue(double time)
{
    // Stops at the first event that is not yet due, which relies on the sorting in Parse. After a
    // long frame several events come back together, in order, and an event is handed out once.
    std::vector<ScriptEvent> out;
    // A little slack so an event at exactly a frame boundary is not a frame late.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-6) out.push_back(events_[next_++]);
    return out;
}

std::vector<ScriptEvent> InputScript::TakeRest()
{
    // A copy, so events() and endTime() keep working after the run has ended. A second call
    // returns nothing.
    std::vector<ScriptEvent> out(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end());
    next_ = events_.size();
    return out;
}

namespace {

// A word as the script reader takes it back: bare when it can be, else in quotes with escapes.
std::string ScriptWord(const std::string& text, bool restOfLine)
{
    // Bare empty text would vanish from the line. "absent" gets quotes so that it reads as text
    // even where a bare one means a missing value.
    bool bare = !text.empty() && text != "absent";
    for (char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass for
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '"' || c == '#' || c == '\\' || (!restOfLine && c == ' '))
            bare = false;
    }
    // Rest drops spaces at either end of an unquoted value, so such text needs quotes. Testing
    // `bare` first also guards front() and back() against empty text.
    if (restOfLine && bare && (text.front() == ' ' || text.back() == ' ')) bare = false;
    if (bare) return text;
    std::string out = "\"";
    // Writes just the escapes that SplitLine resolves. Other characters go in unchanged, because
    // SplitLine would keep the backslash of an escape it does not know.
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string SeedLines(const std::map<std::string, StoredValue>& entries)
{
    std::string text;
    for (const auto& [key, value] : entries) {
        const char* type = std::holds_alternative<int>(value)     ? "int"
                           : std::holds_alternative<float>(value) ? "float"
                                                                  : "string";
        const std::string shown = StoredValueText(value);
        // The key must be a single word, so C6 T0 is quoted, while a string value may run to the
        // end of the line and keeps its spaces bare. Numbers are written as they are.
        text += "seed pref " + ScriptWord(key, false) + " " + type + " " +
                (std::holds_alternative<std::string>(value) ? ScriptWord(shown, true) : shown) + "\n";
    }
    return text;
}

void ApplySeeds(const std::vector<ScriptSeed>& seeds, PreferenceStore& prefs)
{
    // One commit: a run killed before its first frame starts from all of them or none.
    PreferenceStore::Batch batch(prefs);
    // Order matters: a clear also removes what the seeds above it have set.
    for (const ScriptSeed& s : seeds) {
        switch (s.type) {
            case ScriptSeed::Type::Clear:
                prefs.DeleteAll();
                break;
            case ScriptSeed::Type::Int:
                prefs.SetInt(s.key, s.intValue);
                break;
            case ScriptSeed::Type::Float:
                prefs.SetFloat(s.key, s.floatValue);
                break;
            case ScriptSeed::Type::String:
                prefs.SetString(s.key, s.stringValue);
                break;
        }
    }
}

std::optional<std::string> CheckExpectation(const ScriptExpectation& x, const NamedValues& values)
{
    const std::string head = x.where + ": " + x.line + "\n";
    std::optional<std::string> answer;
    try {
        answer = values.Ask(x.name, x.argument);
    } catch (const UnknownNamedValue&) {
        return head + "  nothing answers \"" + x.name +
               "\": the engine answers pref and event, and the game " + "registered no value of that name";
    } catch (const std::exception& e) {
        return head + "  asking for \"" + x.name + "\" failed: " + e.what();
    }
    // Puts quotes round a real answer, so the text "absent" in a report differs from no answer at
    // all.
    auto shown = [](const std::optional<std::string>& v) {
        return v ? "\"" + *v + "\"" : std::string("absent");
    };
    switch (x.want) {
        case ScriptExpectation::Want::Present:
            if (answer) return std::nullopt;
            return head + "  expected: logged since the start\n  actual:   never logged";
        // Needs an answer. "hidden" therefore fails when the question comes back empty, instead of
        // passing for an object that gave none.
        case ScriptExpectation::Want::NotValue:
            if (answer && *answer != x.value) return std::nullopt;
            return head + "  expected: not \"" + x.value + "\"\n  actual:   " + shown(answer);
        case ScriptExpectation::Want::Absent:
            if (!answer) return std::nullopt;
            return head + "  expected: absent\n  actual:   " + shown(answer);
        case ScriptExpectation::Want::Value:
            // Compared as text, character by character, so "4" does not match "4.0".
            if (answer && *answer == x.value) return std::nullopt;
            return head + "  expected: \"" + x.value + "\"\n  actual:   " + shown(answer);
    }
    return std::nullopt;
}

}  // namespace ink
