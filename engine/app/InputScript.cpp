#include "engine/app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace ink {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kTapLength = 0.05;
// Gestures are expanded into one move per frame: a bound keeps a typo from asking for billions.
constexpr float kMaxGestureSeconds = 600;
// Coordinates, distances, angles and hold times; far beyond the canvas, and their sums stay finite.
constexpr float kMaxNumber = 100000;

using Kind = ScriptEvent::Kind;

// Two fingers whose positions over normalised time s come from `at`.
template <class At>
void TwoFingers(std::vector<ScriptEvent>& out, double t, double dur, At at)
{
    auto [a0, b0] = at(0.0);
    out.push_back({t, Kind::Down, 0, a0, {}});
    out.push_back({t, Kind::Down, 1, b0, {}});
    int steps = std::max(1, static_cast<int>(std::ceil(dur / kStep)));
    for (int i = 1; i <= steps; ++i) {
        auto [a, b] = at(double(i) / steps);
        out.push_back({t + i * dur / steps, Kind::Move, 0, a, {}});
        out.push_back({t + i * dur / steps, Kind::Move, 1, b, {}});
    }
    auto [a1, b1] = at(1.0);
    out.push_back({t + dur + kStep, Kind::Up, 0, a1, {}});
    out.push_back({t + dur + kStep, Kind::Up, 1, b1, {}});
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName)
{
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            throw InputScriptError(sourceName + ":" + std::to_string(lineNo) + ": " + why);
        };
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string at;
        if (!(words >> at)) continue;
        double t = 0;
        std::string verb;
        if (at != "at" || !(words >> t) || !(words >> verb)) fail("expected \"at TIME ACTION ...\"");
        if (!std::isfinite(t) || t < 0) fail("time must be zero or more seconds");
        auto nums = [&](int n) {
            std::vector<float> v(n);
            for (auto& x : v)
                if (!(words >> x) || !(std::fabs(x) <= kMaxNumber))
                    fail(verb + " needs " + std::to_string(n) + " numbers between -100000 and 100000");
            return v;
        };
        auto& ev = script.events_;
        if (verb == "tap" || verb == "press") {
            auto v = nums(verb == "tap" ? 2 : 3);
            double hold = verb == "tap" ? kTapLength : v[2];
            if (hold <= 0) fail("hold time must be positive");
            ev.push_back({t, Kind::Down, 0, {v[0], v[1]}, {}});
            ev.push_back({t + hold, Kind::Up, 0, {v[0], v[1]}, {}});
        } else if (verb == "drag") {
            auto v = nums(5);
            if (!(v[4] > 0 && v[4] <= kMaxGestureSeconds))
                fail("drag duration must be more than 0 and at most 600 seconds");
            Vec2 a{v[0], v[1]}, b{v[2], v[3]};
            ev.push_back({t, Kind::Down, 0, a, {}});
            int steps = std::max(1, static_cast<int>(std::ceil(v[4] / kStep)));
            for (int i = 1; i <= steps; ++i) {
                float s = float(i) / steps;
                ev.push_back({t + i * v[4] / steps, Kind::Move, 0, a + (b - a) * s, {}});
            }
            ev.push_back({t + v[4] + kStep, Kind::Up, 0, b, {}});
        } else if (verb == "pinch") {
            auto v = nums(5);
            if (v[2] <= 0 || v[3] <= 0) fail("pinch wants positive distances");
            if (!(v[4] > 0 && v[4] <= kMaxGestureSeconds))
                fail("pinch duration must be more than 0 and at most 600 seconds");
            Vec2 c{v[0], v[1]};
            TwoFingers(ev, t, v[4], [&](double s) {
                float d = float(v[2] + (v[3] - v[2]) * s) / 2;
                return std::pair{c - Vec2{d, 0}, c + Vec2{d, 0}};
            });
        } else if (verb == "turn") {
            auto v = nums(5);
            if (v[2] <= 0) fail("turn wants a positive distance");
            if (!(v[4] > 0 && v[4] <= kMaxGestureSeconds))
                fail("turn duration must be more than 0 and at most 600 seconds");
            Vec2 c{v[0], v[1]};
            TwoFingers(ev, t, v[4], [&](double s) {
                // Script y points down, so an anticlockwise turn on screen is a negative angle here.
                float a = -DegToRad(float(v[3] * s));
                Vec2 d{std::cos(a) * v[2] / 2, std::sin(a) * v[2] / 2};
                return std::pair{c - d, c + d};
            });
        } else if (verb == "back") {
            ev.push_back({t, Kind::Back, 0, {}, {}});
        } else if (verb == "quit") {
            ev.push_back({t, Kind::Quit, 0, {}, {}});
        } else if (verb == "screenshot") {
            std::string file;
            if (!(words >> file)) fail("screenshot needs a file name");
            ev.push_back({t, Kind::Screenshot, 0, {}, file});
        } else {
            fail("unknown action \"" + verb + "\"");
        }
        std::string extra;
        if (words >> extra) fail("unexpected \"" + extra + "\" after " + verb);
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::LoadFile(const std::string& path)
{
    std::ifstream f(path);
    if (!f) throw InputScriptError("cannot read input script " + path);
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path);
}

std::vector<ScriptEvent> InputScript::TakeDue(double time)
{
    std::vector<ScriptEvent> out;
    // A little slack so an event at exactly a frame boundary is not a frame late.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-6) out.push_back(events_[next_++]);
    return out;
}

}  // namespace ink
