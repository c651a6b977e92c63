// Input scripts (timed taps, drags, pinches, turns) parsed and played to their end.
#include <cmath>

#include "engine/app/InputScript.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(fuzz::Text(data, size));
    try {
        ink::InputScript script = ink::InputScript::Parse(text, "fuzz.input");
        const auto& events = script.events();
        for (std::size_t i = 0; i < events.size(); ++i) {
            FUZZ_CHECK(std::isfinite(events[i].time) && events[i].time >= 0);
            FUZZ_CHECK(fuzz::Finite(events[i].position));
            FUZZ_CHECK(events[i].finger == 0 || events[i].finger == 1);
            if (i > 0) FUZZ_CHECK(events[i - 1].time <= events[i].time);
        }
        // Played in 1/60 s frames, every event is handed out once.
        std::size_t taken = 0;
        const double end = script.endTime();
        const double step = std::max(1.0 / 60.0, end / 10000);
        for (double t = 0; !script.finished(); t += step) taken += script.TakeDue(t).size();
        FUZZ_CHECK(taken == events.size());
    } catch (const ink::InputScriptError& e) {
        FUZZ_CHECK(std::string_view(e.what()).rfind("fuzz.input:", 0) == 0);
    }
    return 0;
}
