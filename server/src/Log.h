#pragma once
// The server's log: one line a request (when asked for) and every failure, on the standard error.
// Lines name the command and the player id, never a form's body, a header or a secret.
#include <mutex>
#include <string>

namespace inkserver {

class Log
{
  public:
    enum class Level { None, Errors, Requests };
    explicit Log(Level level = Level::Requests) : level_(level) {}
    virtual ~Log() = default;

    bool requests() const { return level_ >= Level::Requests; }
    void Request(const std::string& line)
    {
        if (level_ >= Level::Requests) Write(line);
    }
    void Error(const std::string& line)
    {
        if (level_ >= Level::Errors) Write("error: " + line);
    }

  protected:
    virtual void Write(const std::string& line);

  private:
    Level level_;
    std::mutex mutex_;
};

}  // namespace inkserver
