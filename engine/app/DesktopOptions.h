#pragma once
// Command-line options of the desktop runner.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

namespace ink {

struct DesktopOptions
{
    int width = 540, height = 960;  // window (or offscreen target) size in pixels
    std::string dataDir;            // empty: SDL's preference path
    bool headless = false;
    int frames = -1;          // stop after this many frames; -1: run until quit; 0: build nothing
    std::string screenshot;   // PNG of the last frame
    std::string inputScript;  // timed input to replay
    std::string ads;          // how the simulated ad networks behave (engine/ads/AdSettings.h)
    // --clock: the run's clock starts here (UTC) and moves only with the frames.
    std::optional<DateTime> clockStart;
    bool offline = false;       // every web request fails with "offline"; nothing is sent
    std::string storeTrace;     // append a trace of every commit of the preference store here
    std::string dumpStore;      // at the end, write the preference store here as seed lines
    bool frameTimes = false;    // the frame-time overlay from the first frame (F3 toggles it)
    std::string frameLog;       // at the end, every frame's step, draw and whole time here
    bool memoryReport = false;  // at the end, peak memory, by screen and by cache, on the standard output
    // What a frame may spend making a new screen's pictures before showing it, in ms; the frame
    // before stays on screen meanwhile. 8: with the game's step a frame stays within 60 Hz.
    // 0: every frame drawn at once, whatever it costs.
    double prepareBudgetMs = 8;
    bool softwareRenderer =
        false;  // a window draws with the software renderer even when a faster one is there
    bool help = false;
    // The content pack; empty: content.pack beside the executable (engine/content/ContentPack.h).
    std::string contentPack;
    // One server for every web address of the game (its server, pictures, connectivity probe);
    // https, or plain http to the loopback. Empty: the addresses the game is configured with.
    std::string webBase;
    // Certificates that https peers are checked against, as a PEM file, for a platform without a
    // store of its own; empty: the system's store (also INK_CA_CERTIFICATES).
    std::string caCertificates;
};

struct ParsedOptions
{
    DesktopOptions options;
    std::string error;  // empty when the command line was understood
};

// Refuses unknown options, options given twice, missing or empty values and values out of range.
ParsedOptions ParseDesktopOptions(const std::vector<std::string>& args);
// Empty when a file can be made at `path` (its folder exists and it is not a folder itself);
// otherwise why not. Checked at start, so a run does not fail only after all its frames.
std::string CheckWritableFile(const std::string& path);
// Empty when `path` is a readable file holding at least one PEM certificate; otherwise why not.
std::string CheckCertificateFile(const std::string& path);
std::string DesktopUsage(const std::string& program);

}  // namespace ink
