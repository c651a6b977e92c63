#pragma once
// The host platform: opening an address with the system's handler, the application identifier and
// the platform's static integers (the Android API level).
//
// DesktopPlatform opens addresses with SDL_OpenURL, but only http and https ones with a host and no
// spaces or control characters; anything else is refused (logged, false). It answers the API level
// from its settings where there is no Android underneath (built for Android, the device's own,
// SDL_GetAndroidSDKVersion), and keeps screenshots as PNG files in its screenshot folder. Sharing
// a file is its own, narrower path: only a file the game wrote into its share folder (the data
// folder) is handed on, as a file:// address to SDL_OpenURL, which opens the system's handler for
// it. On Android the same operation is a share intent for the file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ink {

struct PixelData;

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
    // Keeps a picture of the game for the player (a screenshot) under a name made of letters,
    // digits, '-' and '_' (anything else becomes '-'). Returns where it went, to tell the player;
    // empty, with the reason logged, when it could not be kept.
    virtual std::optional<std::string> SaveScreenshot(const PixelData& picture, const std::string& name) = 0;
    // Hands a file the game wrote to the system's share (or open) handler, as the MIME type says
    // ("image/png"). Refused (logged, false) for anything but an existing regular file inside the
    // platform's share folder. A file still being written by SaveScreenshot is handed on once it is
    // written, and not at all when its write fails. True when it was handed on (or will be).
    virtual bool ShareFile(const std::string& path, const std::string& mimeType) = 0;
};

// `name` with every character other than a letter, digit, '-' or '_' replaced by '-' ("shot"
// when empty), so that it can only ever name a file inside the folder it is meant for.
std::string SafeFileStem(const std::string& name);

// True for an http or https address with a host; otherwise false with the reason.
bool IsOpenableAddress(const std::string& url, std::string* why = nullptr);

// The file:// address of `path` when it names an existing regular file inside `folder` (after
// resolving links and "..", so nothing outside can be named through them) and `mimeType` is a
// plain "type/subtype"; otherwise empty with the reason.
std::optional<std::string> ShareableFileUrl(const std::filesystem::path& path,
                                            const std::filesystem::path& folder, const std::string& mimeType,
                                            std::string* why = nullptr);

class DesktopPlatform : public Platform
{
  public:
    struct Settings
    {
        std::string applicationId = "org.inkparlour.game";
        int apiLevel = 33;  // the desktop's stand-in for the device's API level
        // Where screenshots are written (the user data folder); empty: screenshots are refused.
        std::filesystem::path screenshotFolder;
        // Only files inside it can be shared (the user data folder); empty: sharing is refused.
        std::filesystem::path shareFolder;
        // False: a share is only logged, not handed to the system (a headless run has no one to
        // look at what the handler would open).
        bool systemShareHandler = true;
    };
    using Opener = std::function<bool(const std::string& url)>;
    using Sharer = std::function<bool(const std::string& fileUrl, const std::string& mimeType)>;

    DesktopPlatform() : DesktopPlatform(Settings{}) {}
    // `opener` and `sharer` replace SDL_OpenURL (tests pass ones that record).
    explicit DesktopPlatform(Settings settings, Opener opener = {}, Sharer sharer = {});

    bool OpenUrl(const std::string& url) override;
    std::string ApplicationId() const override { return settings_.applicationId; }
    std::optional<int> ReadStaticInt(const std::string& className, const std::string& field) const override;
    // Writes screenshotFolder/NAME.png, or NAME-2.png, NAME-3.png ... when that file exists. The
    // name is taken (an empty file made) at once; the picture is encoded and written on a thread of
    // its own, so that a frame never waits for it.
    std::optional<std::string> SaveScreenshot(const PixelData& picture, const std::string& name) override;
    bool ShareFile(const std::string& path, const std::string& mimeType) override;
    // Returns once every screenshot handed over so far is written (or has failed, logged), and every
    // share waiting for one is handed on.
    void FinishWrites();
    const Settings& settings() const { return settings_; }

    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  private:
    struct Writer;  // the screenshot thread (Platform.cpp)
    Settings settings_;
    Opener opener_;
    Sharer sharer_;
    std::unique_ptr<Writer> writer_;
};

// A desktop platform that only records the addresses it is asked to open, and records the
// screenshots it is given (writing them too when its settings name a folder): for tests.
class RecordingPlatform : public DesktopPlatform
{
  public:
    struct Screenshot
    {
        std::string name;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    struct Share
    {
        std::string url, mimeType;
    };

    explicit RecordingPlatform(Settings settings = {})
        : DesktopPlatform(
              std::move(settings),
              [this](const std::string& url) {
                  opened_.push_back(url);
                  return true;
              },
              [this](const std::string& url, const std::string& mimeType) {
                  std::lock_guard lock(sharedMutex_);
                  shared_.push_back({url, mimeType});
                  return true;
              })
    {
    }
    const std::vector<std::string>& opened() const { return opened_; }
    // The files handed to the share handler (after FinishWrites, also those that waited for a write).
    std::vector<Share> shared() const
    {
        std::lock_guard lock(sharedMutex_);
        return shared_;
    }
    std::optional<std::string> SaveScreenshot(const PixelData& picture, const std::string& name) override;
    const std::vector<Screenshot>& screenshots() const { return screenshots_; }

  private:
    std::vector<std::string> opened_;
    std::vector<Screenshot> screenshots_;
    mutable std::mutex sharedMutex_;  // a share that waited for its file is recorded on the writer
    std::vector<Share> shared_;
};

}  // namespace ink
