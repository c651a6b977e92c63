// Input scripts (seeds, timed gestures, expectations) parsed, their seeds stored and the events
// played to their end.
#include <cmath>

#include "engine/app/InputScript.h"
#include "engine/platform/MemoryPreferenceStore.h"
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
            if (events[i].kind == ink::ScriptEvent::Kind::Expect)
                FUZZ_CHECK(!script.expectation(events[i]).where.empty());
        }
        FUZZ_CHECK(events.size() <= ink::InputScript::kMaxEvents + 16);
        // The seeds read back from a store as they were written (the last one of a key wins).
        ink::MemoryPreferenceStore prefs;
        ink::ApplySeeds(script.seeds(), prefs);
        if (!script.seeds().empty() && script.seeds().back().type == ink::ScriptSeed::Type::Clear) {
            FUZZ_CHECK(prefs.size() == 0);
        } else if (!script.seeds().empty()) {
            const ink::ScriptSeed& last = script.seeds().back();
            using Type = ink::ScriptSeed::Type;
            if (last.type == Type::Int) FUZZ_CHECK(prefs.GetInt(last.key, ~last.intValue) == last.intValue);
            if (last.type == Type::Float) FUZZ_CHECK(std::isfinite(prefs.GetFloat(last.key, NAN)));
            if (last.type == Type::String) FUZZ_CHECK(prefs.GetString(last.key, "x") == last.stringValue);
        }
        // Played in 1/60 s frames, every event is handed out once.
        std::size_t taken = 0;
        const double end = script.endTime();
        const double step = std::max(1.0 / 60.0, end / 10000);
        for (double t = 0; !script.finished() && t <= end; t += step) taken += script.TakeDue(t).size();
        taken += script.TakeRest().size();
        FUZZ_CHECK(taken == events.size());
    } catch (const ink::InputScriptError& e) {
        FUZZ_CHECK(std::string_view(e.what()).rfind("fuzz.input", 0) == 0);
    }
    return 0;
}
