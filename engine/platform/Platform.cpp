#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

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
    if (className == "android.os.Build$VERSION" && field == "SDK_INT") return settings_.apiLevel;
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
    std::filesystem::path path = settings_.screenshotFolder / (stem + ".png");
    for (int i = 2; std::filesystem::exists(path, error); ++i)
        path = settings_.screenshotFolder / (stem + "-" + std::to_string(i) + ".png");
    if (!WritePng(path.string(), picture)) return std::nullopt;
    return path.string();
}

std::optional<std::string> RecordingPlatform::SaveScreenshot(const PixelData& picture,
                                                             const std::string& name)
{
    screenshots_.push_back({name, picture.width, picture.height, picture.rgba});
    return DesktopPlatform::SaveScreenshot(picture, name);
}

}  // namespace ink
