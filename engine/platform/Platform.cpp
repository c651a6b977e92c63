/*
 * Checks what the game wants to hand to the system, and writes screenshots in the background.
 * Addresses pass IsOpenableAddress before the opener gets them, and files pass ShareableFileUrl
 * before the sharer does. SaveScreenshot reserves a file name at once and queues the encoding with
 * Writer, whose one thread works in order. Once that Writer exists, ShareFile goes through the
 * same queue, so a screenshot can be shared right after it is taken. FinishWrites waits until the
 * queue is empty and the last job done.
 */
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

#include "engine/core/Image.h"
#include "engine/core/Log.h"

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
    // The host is what lies before the first '/', '?' or '#' and after the last '@', with its port
    // if it has one: "user@host:80" gives "host:80", which passes, while ":80" alone has no host.
    std::string rest = url.substr(colon + 3);
    std::size_t hostEnd = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, hostEnd);
    std::size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host[0] == ':') return fail("no host in the address");
    return true;
}

namespace {

bool IsMimeToken(const std::string& t)
{
    // Because '/' is not allowed here, a type with a second slash fails: "image/png/x" is split
    // into "image" and "png/x".
    return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) {
        return (c < 0x80 && std::isalnum(c)) || c == '.' || c == '+' || c == '-' || c == '_';
    });
}

// Every byte but the unreserved ones and '/' as %XX, so that no character of a file name can
// change what the address says.
std::string PercentEncodePath(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c < 0x80 && std::isalnum(c)) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The byte is unsigned, so both halves index 0 to 15: a space, 0x20, becomes "%20" and
            // '#', 0x23, becomes "%23".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> ShareableFileUrl(const std::filesystem::path& path,
                                            const std::filesystem::path& folder, const std::string& mimeType,
                                            std::string* why)
{
    auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::size_t slash = mimeType.find('/');
    if (slash == std::string::npos || !IsMimeToken(mimeType.substr(0, slash)) ||
        !IsMimeToken(mimeType.substr(slash + 1)))
        return fail("not a MIME type");
    if (folder.empty()) return fail("no folder to share from");
    std::error_code error;
    // canonical resolves links and "..", so the comparison below is between real places on disk.
    // It also fails for a path that does not exist, which is how a missing file is noticed.
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error) return fail("the share folder cannot be read");
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) return fail("no such file");
    if (!std::filesystem::is_regular_file(file, error)) return fail("not a regular file");
    // Inside the folder itself or below it, never beside it ("/data2" is not inside "/data").
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The paths are compared part by part: for "/data" and "/data/a.png" the folder's parts run
    // out while "a.png" is left, so the file is inside.
    if (rootEnd != root.end() || fileAt == file.end()) return fail("outside the share folder");
    return "file://" + PercentEncodePath(file.generic_string());
}

DesktopPlatform::DesktopPlatform(Settings settings, Opener opener, Sharer sharer)
    : settings_(std::move(settings)), opener_(std::move(opener)), sharer_(std::move(sharer))
{
    if (!opener_)
        opener_ = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) == 0) return true;
            Log::Error("cannot open " + url + ": " + SDL_GetError());
            return false;
        };
    // A sharer passed in wins. Without one, systemShareHandler decides: unset, the share is only
    // logged and counts as done; set, sharer_ stays empty here and the next test fills it.
    if (!sharer_ && !settings_.systemShareHandler)
        sharer_ = [](const std::string& url, const std::string& mimeType) {
            Log::Info("shared " + url + " (" + mimeType + "), with no system handler to show it");
            return true;
        };
    if (!sharer_)
        sharer_ = [](const std::string& url, const std::string&) {
            // The desktop has no share sheet: the system's handler for the file opens it.
            if (SDL_OpenURL(url.c_str()) == 0) return true;
            Log::Error("cannot share " + url + ": " + SDL_GetError());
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
    // The only static field known here; other names get nullopt rather than a made-up number.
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
        // Dots and separators are replaced too, so a name cannot lead out of its folder: "../a b"
        // becomes "---a-b". A character of several bytes becomes several dashes.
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
    std::deque<std::function<void()>> queue;
    bool busy = false, stop = false;
    std::thread thread;

    void Add(std::string path, PixelData picture)
    {
        Post([path = std::move(path), picture = std::move(picture)] {
            if (!WritePng(path, picture)) {
                // Not left behind as an empty or torn file that looks like a screenshot.
                std::error_code ignored;
                std::filesystem::remove(path, ignored);
            }
        });
    }

    void Post(std::function<void()> job)
    {
        {
            std::lock_guard lock(m);
            queue.push_back(std::move(job));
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
            std::function<void()> job = std::move(queue.front());
            queue.pop_front();
            // Set before the lock is released, so Finish does not take an empty queue for finished
            // work while the last job runs.
            busy = true;
            lock.unlock();
            job();
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    ~Writer()
    {
        {
            // Run returns only when the queue is empty, even once stop is set, so the join lasts
            // until the queued screenshots are dealt with.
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
    // Four bytes a pixel: a picture of 2 by 3 must hold exactly 24. The cast comes first so that
    // the product is not worked out in int.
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
        // The x mode makes fopen fail with EEXIST when the file exists, so testing a name and
        // taking it are one step. With "shot.png" and "shot-2.png" taken, the third try makes
        // "shot-3.png".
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
    // The job gets its own copy of the picture, as the caller's may be gone before it is encoded.
    // The path is returned while the file may still be empty; FinishWrites waits for the contents.
    writer_->Add(path.string(), picture);
    return path.string();
}

bool DesktopPlatform::ShareFile(const std::string& path, const std::string& mimeType)
{
    std::string why;
    // This can pass for a screenshot still in the queue, because its file already exists, empty,
    // under the reserved name.
    std::optional<std::string> url = ShareableFileUrl(path, settings_.shareFolder, mimeType, &why);
    if (!url) {
        Log::Error("refused to share \"" + path + "\": " + why);
        return false;
    }
    // With no Writer nothing can be pending, and the sharer's own answer is returned. Otherwise
    // true means only that the share was queued, and the sharer is called on the writer's thread.
    if (!writer_) return sharer_(*url, mimeType);
    // Behind the screenshots being written, which may include this file: handed on once it is
    // written, and only if it still is (a failed write removes it).
    writer_->Post([this, path, mimeType] {
        std::string late;
        if (std::optional<std::string> written =
                ShareableFileUrl(path, settings_.shareFolder, mimeType, &late))
            sharer_(*written, mimeType);
        else
            Log::Error("not shared \"" + path + "\": " + late);
    });
    return true;
}

std::optional<std::string> RecordingPlatform::SaveScreenshot(const PixelData& picture,
                                                             const std::string& name)
{
    // Recorded before the base class may refuse it, so a picture with no folder to go to is still
    // noted.
    screenshots_.push_back({name, picture.width, picture.height, picture.rgba});
    return DesktopPlatform::SaveScreenshot(picture, name);
}

}  // namespace ink
