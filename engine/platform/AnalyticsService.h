#pragma once
// The analytics service: named custom events, optionally with string parameters.
// FileAnalytics appends one JSON line per event to a file in the user data folder:
//   {"time":"2026-12-23T05:42:59.123Z","event":"LevelStart","params":{"level":"3"}}
// ("params" is {} for an event without parameters). MemoryAnalytics records events for tests.
// Every service counts the events sent through it, so a run can be asked what it has logged
// (FileAnalytics' file also holds earlier runs).
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ink {

class Clock;

using EventParams = std::map<std::string, std::string>;

class AnalyticsService
{
  public:
    virtual ~AnalyticsService() = default;
    void SendEvent(const std::string& name) { SendEvent(name, {}); }
    void SendEvent(const std::string& name, const EventParams& params);
    // How often `name` was sent since this service was made (this run only).
    int SentCount(const std::string& name) const;

  protected:
    // Where each kind of service puts the event.
    virtual void Deliver(const std::string& name, const EventParams& params) = 0;

  private:
    mutable std::mutex countsMutex_;  // ad callbacks may log from their own thread
    std::map<std::string, int> sentCounts_;
};

class FileAnalytics : public AnalyticsService
{
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Appends to `file` (its folder is created when missing); the time of each event comes from `clock`.
    FileAnalytics(const std::filesystem::path& file, const Clock& clock);
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder)
    {
        return dataFolder / kFileName;
    }
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    // False when the file could not be opened (reported once on the error log; events are dropped).
    bool ok() const { return file_ != nullptr; }
    // One event as the line written for it, without the newline.
    static std::string FormatLine(const std::string& isoTime, const std::string& name,
                                  const EventParams& params);

  protected:
    void Deliver(const std::string& name, const EventParams& params) override;

  private:
    std::filesystem::path path_;
    const Clock& clock_;
    std::FILE* file_ = nullptr;
    bool writeFailureReported_ = false;
    std::mutex mutex_;
};

class MemoryAnalytics : public AnalyticsService
{
  public:
    struct Event
    {
        std::string name;
        EventParams params;
    };
    const std::vector<Event>& events() const { return events_; }
    std::vector<std::string> Names() const;
    // Forgets the recorded events (SentCount still counts them: it covers the whole run).
    void Clear() { events_.clear(); }

  protected:
    void Deliver(const std::string& name, const EventParams& params) override
    {
        events_.push_back({name, params});
    }

  private:
    std::vector<Event> events_;
};

}  // namespace ink
