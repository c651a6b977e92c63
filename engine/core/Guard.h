#pragma once
// The failure guard: every call from the engine into game code goes through Guarded, so a thrown
// failure becomes one error line on the debug log and the game keeps running.
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace ink {

// Returns true when the call finished without throwing.
template <class F>
bool Guarded(const char* what, F&& f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + ": unknown failure");
    }
    return false;
}

}  // namespace ink
