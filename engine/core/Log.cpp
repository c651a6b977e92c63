/*
 * Sends log lines to one replaceable sink and makes outside text fit for a line. Info and Error
 * both pass through Write, which holds the mutex while the sink runs, and SetSink swaps under the
 * same mutex. A sink must therefore not log or call SetSink itself, as the mutex is not recursive.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace ink {
namespace {
// Built on first use, so logging works even from another file's static initialisers.
std::mutex& SinkMutex()
{
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink()
{
    static Log::Sink sink = [](LogLevel level, std::string_view line) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", (int)line.size(),
                     line.data());
    };
    return sink;
}
void Write(LogLevel level, std::string_view line)
{
    std::lock_guard lock(SinkMutex());
    // An empty sink drops the line.
    if (CurrentSink()) CurrentSink()(level, line);
}
}  // namespace

std::string LogExcerpt(std::string_view text, std::size_t maxBytes)
{
    std::size_t cut = text.size();
    if (cut > maxBytes) {
        cut = maxBytes;
        // Not inside a character: back over its continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out;
    out.reserve(cut + 24);
    for (std::size_t i = 0; i < cut; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 characters whole.
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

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
    // The sink holds this object's address, so the destructor has to put the previous sink back.
    // Nested captures must end in the reverse of the order they began.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        if (level == LogLevel::Error) errors_.emplace_back(line);
    });
}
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
