#pragma once
// The host platform: opening an address with the system's handler, the application identifier and
// the platform's static integers (the Android API level).
//
// DesktopPlatform opens addresses with SDL_OpenURL, but only http and https ones with a host and no
// spaces or control characters; anything else is refused (logged, false). It answers the API level
// from its settings, since there is no Android underneath.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ink {

class Platform
{
  public:
    virtual ~Platform() = default;
    // Hands the address to the system (browser or store app); true when it was accepted.
    virtual bool OpenUrl(const std::string& url) = 0;
    // The application's identifier (its package name).
    virtual std::string ApplicationId() const = 0;
    // A static integer field of a platform class; empty when the platform has no such field.
    virtual std::optional<int> ReadStaticInt(const std::string& className,
                                             const std::string& field) const = 0;
    // android.os.Build$VERSION.SDK_INT; 0 when unknown.
    int ApiLevel() const { return ReadStaticInt("android.os.Build$VERSION", "SDK_INT").value_or(0); }
};

// True for an http or https address with a host; otherwise false with the reason.
bool IsOpenableAddress(const std::string& url, std::string* why = nullptr);

class DesktopPlatform : public Platform
{
  public:
    struct Settings
    {
        std::string applicationId = "org.inkparlour.game";
        int apiLevel = 33;
    };
    using Opener = std::function<bool(const std::string& url)>;

    DesktopPlatform() : DesktopPlatform(Settings{}) {}
    // `opener` replaces SDL_OpenURL (tests pass one that records).
    explicit DesktopPlatform(Settings settings, Opener opener = {});

    bool OpenUrl(const std::string& url) override;
    std::string ApplicationId() const override { return settings_.applicationId; }
    std::optional<int> ReadStaticInt(const std::string& className, const std::string& field) const override;

  private:
    Settings settings_;
    Opener opener_;
};

// A desktop platform that only records the addresses it is asked to open: for tests.
class RecordingPlatform : public DesktopPlatform
{
  public:
    explicit RecordingPlatform(Settings settings = {})
        : DesktopPlatform(std::move(settings), [this](const std::string& url) {
              opened_.push_back(url);
              return true;
          })
    {
    }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace ink
