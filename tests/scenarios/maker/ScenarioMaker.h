#pragma once
// Writes an input script while playing it. The game runs here exactly as the test command runs
// it (headless, 540 x 960, the fixed clock, one frame every 1/60 s, a fresh data folder), so a
// tap can be aimed at what is on screen at that moment (a part of the design, a button found by
// name) and every `expect` line is checked as it is written: a script this writes passes, or the
// maker stops and says which line would fail.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ServiceSets.h"

namespace ink {
class UIRect;
}  // namespace ink

namespace game {
class GameManager;
class ScreenManager;
}  // namespace game

namespace scenario {

// The start the test command gives every scenario (tests/scenarios/RunScenario.cmake).
inline constexpr const char* kClockStart = "2026-01-01T12:00:00Z";

class MakerError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

class Maker
{
  public:
    // `about` becomes the script's opening comment (one line per entry); `seeds` are its `seed`
    // lines ("pref Tutorial string IsComplete"). `before`, in the same form, is what the store
    // already holds when the script starts and is not written into it (the store a run before it
    // left, in a sequence).
    Maker(const std::string& name, const std::vector<std::string>& about,
          const std::vector<std::string>& seeds, ink::Vec2 screen = {540, 960},
          const std::vector<std::string>& before = {});
    ~Maker();

    const std::string& name() const { return name_; }
    std::string Text() const { return text_; }

    // A line `at T ACTION`, with an optional comment; played when its time comes.
    void At(double t, const std::string& action, const std::string& comment = "");
    void Tap(double t, ink::Vec2 reference, const std::string& comment = "");
    // Taps the middle of the interface element called `name` (the first found under the canvas),
    // where it is when the tap is due.
    void TapObject(double t, const std::string& name, const std::string& comment = "");
    // The reference pixel at the middle of the interface element called `name` (the first found
    // under the canvas that is on screen), where it is at `t`.
    ink::Vec2 ObjectPoint(double t, const std::string& name);
    // The reference pixel at the middle of an interface element.
    ink::Vec2 ReferenceOfElement(const ink::UIRect& rect) const;
    // Taps a point of part `index` of the design on the body part where a touch picks that part.
    void TapPart(double t, int index, const std::string& comment = "");
    void Expect(double t, const std::string& what, const std::string& value, const std::string& comment = "");
    // Drags the ink machine by its body until its tip is over part `index` (the part the machine
    // would colour there); returns when the last drag has settled.
    double AimInkMachine(double t, int index);
    void Comment(const std::string& text);

    // Plays every frame that starts before `t`.
    void PlayUntil(double t);
    game::GameManager& gm();
    game::ScreenManager& sm();
    ink::Runtime& runtime() { return *runtime_; }
    double time() const { return time_; }

    // The reference-canvas pixel (1080 x 1920, origin top-left, y down) over a world point.
    ink::Vec2 ReferenceOfWorld(ink::Vec2 world) const;
    // The window pixel of a reference-canvas pixel.
    ink::Vec2 ToScreen(ink::Vec2 reference) const;

  private:
    void Frame();
    void Queue(const std::string& line);
    std::optional<ink::Vec2> PartPoint(int index);
    // The part a touch or the machine's tip at `world` colours: the smallest part tagged "Tattoo"
    // there, or null.
    ink::SceneObject* SmallestPartAt(ink::Vec2 world);

    std::string name_;
    std::string text_;
    std::filesystem::path data_;
    std::unique_ptr<ink::Runtime> runtime_;
    std::unique_ptr<ink::DesktopServices> services_;
    ink::ManualClock* clock_ = nullptr;
    ink::DateTime start_;
    std::vector<ink::InputScript> queued_;
    std::vector<std::pair<ink::ScriptExpectation, std::size_t>> due_;  // checked after the frame
    double time_ = 0;
    long frame_ = 0;
};

// Two decimals are enough to name a canvas pixel; scripts carry whole pixels.
std::string Pixel(ink::Vec2 reference);

}  // namespace scenario
