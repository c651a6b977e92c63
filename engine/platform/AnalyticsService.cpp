/*
 * Counts named events and passes them to a backend, here either an append-only file of JSON lines
 * or a list in memory. SendEvent raises the count first and then calls the virtual Deliver. Counts
 * and file have separate locks, never held together.
 */
#include "engine/platform/AnalyticsService.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

namespace ink {
namespace {

std::string IsoUtc(DateTime t)
{
    CalendarTime c = t.ToUtc();
    char buf[40];
    // Integer division cuts the 100 ns ticks to milliseconds: 1,239,999 becomes 123, not 124.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, static_cast<int>(c.subsecondTicks / 10'000));
    return buf;
}

}  // namespace

void AnalyticsService::SendEvent(const std::string& name, const EventParams& params)
{
    {
        // The lock ends before Deliver, so slow file writes do not hold up SentCount. An event
        // counts even if its delivery then fails.
        std::lock_guard lock(countsMutex_);
        ++sentCounts_[name];
    }
    Deliver(name, params);
}

int AnalyticsService::SentCount(const std::string& name) const
{
    std::lock_guard lock(countsMutex_);
    auto it = sentCounts_.find(name);
    return it == sentCounts_.end() ? 0 : it->second;
}

FileAnalytics::FileAnalytics(const std::filesystem::path& file, const Clock& clock)
    : path_(file), clock_(clock)
{
    // The error is not looked at: if the folder cannot be made, the open below fails and reports
    // it.
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) Log::Error("analytics: cannot open " + path_.string() + " for appending; events are dropped");
}

FileAnalytics::~FileAnalytics()
{
    if (file_) std::fclose(file_);
}

std::string FileAnalytics::FormatLine(const std::string& isoTime, const std::string& name,
                                      const EventParams& params)
{
    nlohmann::ordered_json line;
    line["time"] = isoTime;
    line["event"] = name;
    // Set outright, because without parameters the loop adds nothing and the value would be null
    // instead of {}.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) line["params"][key] = value;
    // Invalid UTF-8 in a name or value is replaced rather than failing the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalytics::Deliver(const std::string& name, const EventParams& params)
{
    std::string text = FormatLine(IsoUtc(clock_.Now()), name, params) + "\n";
    // Formatting is done before locking; only the file and the failure flag need the lock.
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // One write and a flush per event: a killed game leaves whole lines behind.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        // Logged once, though later events still try to write.
        if (!writeFailureReported_) Log::Error("analytics: cannot write to " + path_.string());
        writeFailureReported_ = true;
    }
}

std::vector<std::string> MemoryAnalytics::Names() const
{
    std::vector<std::string> names;
    for (const auto& e : events_) names.push_back(e.name);
    return names;
}

}  // namespace ink
