#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Image.h"

namespace ink {

bool IsOpenableAddress(const std::string& url, std::string* why)
{
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    auto colon = url.find("://");
    if (colon == std::string::npos) return fail("not an absolute address");
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return fail("only http and https addresses are opened");
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return fail("spaces or control characters in the address");
    std::string rest = url.substr(colon + 3);
    std::size_t hostEnd = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, hostEnd);
    std::size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host[0] == ':') return fail("no host in the address");
    return true;
}

DesktopPlatform::DesktopPlatform(Settings settings, Opener opener)
    : settings_(std::move(settings)), opener_(std::move(opener))
{
    if (!opener_)
        opener_ = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) == 0) return true;
            Log::Error("cannot open " + url + ": " + SDL_GetError());
            return false;
        };
}

bool DesktopPlatform::OpenUrl(const std::string& url)
{
    std::string why;
    if (!IsOpenableAddress(url, &why)) {
        Log::Error("refused to open \"" + url + "\": " + why);
        return false;
    }
    return opener_(url);
}

std::optional<int> DesktopPlatform::ReadStaticInt(const std::string& className,
                                                  const std::string& field) const
{
    if (className == "android.os.Build$VERSION" && field == "SDK_INT") {
#if defined(__ANDROID__)
        return SDL_GetAndroidSDKVersion();  // the device's own, read by SDL through JNI
#else
        return settings_.apiLevel;  // no Android underneath: the configured stand-in
#endif
    }
    return std::nullopt;
}

std::string SafeFileStem(const std::string& name)
{
    std::string stem = name;
    for (char& c : stem) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) && u < 0x80) && c != '-' && c != '_') c = '-';
    }
    return stem.empty() ? "shot" : stem;
}

// Screenshots waiting to be encoded and written, in the order they were taken, and the thread
// that writes them (started with the first one).
struct DesktopPlatform::Writer
{
    std::mutex m;
    std::condition_variable wake, idle;
    std::deque<std::pair<std::string, PixelData>> queue;
    bool busy = false, stop = false;
    std::thread thread;

    void Add(std::string path, PixelData picture)
    {
        {
            std::lock_guard lock(m);
            queue.emplace_back(std::move(path), std::move(picture));
            if (!thread.joinable()) thread = std::thread([this] { Run(); });
        }
        wake.notify_one();
    }

    void Finish()
    {
        std::unique_lock lock(m);
        idle.wait(lock, [&] { return queue.empty() && !busy; });
    }

    void Run()
    {
        std::unique_lock lock(m);
        for (;;) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            if (queue.empty()) return;  // stopping, with everything written
            auto [path, picture] = std::move(queue.front());
            queue.pop_front();
            busy = true;
            lock.unlock();
            if (!WritePng(path, picture)) {
                // Not left behind as an empty or torn file that looks like a screenshot.
                std::error_code ignored;
                std::filesystem::remove(path, ignored);
            }
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    ~Writer()
    {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
};

DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::FinishWrites()
{
    if (writer_) writer_->Finish();
}

std::optional<std::string> DesktopPlatform::SaveScreenshot(const PixelData& picture, const std::string& name)
{
    if (settings_.screenshotFolder.empty()) {
        Log::Error("screenshot not kept: no folder for screenshots");
        return std::nullopt;
    }
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        Log::Error("screenshot not kept: the frame could not be read");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(settings_.screenshotFolder, error);
    const std::string stem = SafeFileStem(name);
    // The name is taken by making the file, so that a screenshot still being written keeps it.
    std::filesystem::path path = settings_.screenshotFolder / (stem + ".png");
    for (int i = 2;; ++i) {
        if (std::FILE* f = std::fopen(path.string().c_str(), "wbx")) {
            std::fclose(f);
            break;
        }
        if (errno != EEXIST) {
            Log::Error("screenshot not kept: cannot write " + path.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        path = settings_.screenshotFolder / (stem + "-" + std::to_string(i) + ".png");
    }
    if (!writer_) writer_ = std::make_unique<Writer>();
    writer_->Add(path.string(), picture);
    return path.string();
}

std::optional<std::string> RecordingPlatform::SaveScreenshot(const PixelData& picture,
                                                             const std::string& name)
{
    screenshots_.push_back({name, picture.width, picture.height, picture.rgba});
    return DesktopPlatform::SaveScreenshot(picture, name);
}

}  // namespace ink
