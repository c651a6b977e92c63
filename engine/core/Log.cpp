/*
 * Passes each line to one shared sink, with a mutex covering both writing and replacing it.
 * LogCapture installs a sink that stores lines and puts the earlier one back when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace ink {
namespace {
std::mutex& SinkMutex()
{
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink()
{
    // A function-local static is built on first use, so logging works even during static
    // initialisation.
    static Log::Sink sink = [](LogLevel level, std::string_view line) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", (int)line.size(),
                     line.data());
    };
    return sink;
}
void Write(LogLevel level, std::string_view line)
{
    // The sink runs with this non-recursive mutex held, so it must not log or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) CurrentSink()(level, line);
}
}  // namespace

void Log::Info(std::string_view line)
{
    Write(LogLevel::Normal, line);
}
void Log::Error(std::string_view line)
{
    Write(LogLevel::Error, line);
}
Log::Sink Log::SetSink(Sink sink)
{
    std::lock_guard lock(SinkMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

LogCapture::LogCapture()
{
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        if (level == LogLevel::Error) errors_.emplace_back(line);
    });
}
// Nested captures must end in reverse order of creation.
LogCapture::~LogCapture()
{
    Log::SetSink(std::move(previous_));
}
bool LogCapture::Contains(std::string_view fragment) const
{
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace ink
