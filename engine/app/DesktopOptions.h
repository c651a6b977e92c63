#pragma once
// Command-line options of the desktop runner.
#include <optional>
#include <string>
#include <vector>

namespace ink {

struct DesktopOptions
{
    int width = 540, height = 960;  // window (or offscreen target) size in pixels
    std::string dataDir;            // empty: SDL's preference path
    bool headless = false;
    int frames = -1;          // stop after this many frames; -1: run until quit
    std::string screenshot;   // PNG of the last frame
    std::string inputScript;  // timed input to replay
    bool help = false;
    // One server for every web address of the game (its server, pictures, connectivity probe);
    // https, or plain http to the loopback. Empty: the addresses the game is configured with.
    std::string webBase;
};

struct ParsedOptions
{
    DesktopOptions options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseDesktopOptions(const std::vector<std::string>& args);
std::string DesktopUsage(const std::string& program);

}  // namespace ink
