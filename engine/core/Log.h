#pragma once
// The debug log: plain text lines, normal or error. Tests can capture it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

enum class LogLevel { Normal, Error };

class Log
{
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Info(std::string_view line);
    static void Error(std::string_view line);
    // Replaces where lines go (stderr by default); returns the previous sink.
    static Sink SetSink(Sink sink);
};

// A value from outside the program (a stored text, a reply) as a log line may show it: at most
// `maxBytes` of it, cut where a character begins and followed by "... (N bytes)" when longer, and
// with line breaks and other control characters shown as "?", so one value is one short line.
std::string LogExcerpt(std::string_view text, std::size_t maxBytes = 80);

// Collects every log line while alive; restores the previous sink afterwards.
class LogCapture
{
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    bool Contains(std::string_view fragment) const;
    void Clear()
    {
        lines_.clear();
        errors_.clear();
    }

  private:
    std::vector<std::string> lines_, errors_;
    Log::Sink previous_;
};

}  // namespace ink
