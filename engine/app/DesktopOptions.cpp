/*
 * Turns the desktop program's arguments into a DesktopOptions and holds the checks and help text
 * that go with them. Parsing stops at the first problem and reports it in ParsedOptions::error, so
 * a caller must look at the error before using the options, which may be half filled. The parser
 * never touches the file system: paths are stored as given, and RunDesktop passes them to the two
 * file checks afterwards. An option added to the parser needs its lines in the usage text as well.
 */
#include "engine/app/DesktopOptions.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/ads/AdSettings.h"
#include "engine/platform/WebClient.h"

namespace ink {
namespace {

// Accepts the text only when the whole of it is a number: "12px" stops at the "p" and is refused,
// as are an empty string, a leading space or plus sign and a value too large for int. After a
// refusal `out` may still have changed ("12px" leaves 12 in it).
bool ParseInt(const std::string& s, int& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Works as ParseInt does, but from_chars also reads "nan" and "inf" as doubles, so the caller has
// to check the range.
bool ParseDouble(const std::string& s, double& out)
{
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

ParsedOptions ParseDesktopOptions(const std::vector<std::string>& args)
{
    ParsedOptions r;
    DesktopOptions& o = r.options;
    // Holds the options met so far. Values never get in, because value() steps over them, so two
    // options may be given the same file name. "-h" is entered as "--help", which makes the two
    // together a repeat.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Given twice, one of the two would be dropped without a word.
        if (a.rfind("-", 0) == 0 && !seen.insert(a == "-h" ? "--help" : a).second) {
            r.error = a + " is given twice";
            return r;
        }
        // Takes the argument after the option and moves `i` onto it, so the loop doesn't read it
        // as an option. A next word starting with "--" counts as a missing value: "--screenshot
        // --headless" is an error, not a file called "--headless". A single dash passes, so
        // "--frames -5" gets the range message of its own option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            if (args[i + 1].empty()) {
                r.error = a + " needs a value, got an empty one";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--frame-times") {
            o.frameTimes = true;
        } else if (a == "--memory-report") {
            o.memoryReport = true;
        } else if (a == "--software-renderer") {
            o.softwareRenderer = true;
        } else if (a == "--frame-log") {
            if (!value(o.frameLog)) return r;
        } else if (a == "--store-trace") {
            if (!value(o.storeTrace)) return r;
        } else if (a == "--dump-store") {
            if (!value(o.dumpStore)) return r;
        } else if (a == "--content") {
            if (!value(o.contentPack)) return r;
        } else if (a == "--ca-certificates") {
            if (!value(o.caCertificates)) return r;
        } else if (a == "--size") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // The split is at the first "x": "540x960" gives 540 and 960, while "540x960x2" fails
            // because "960x2" is not a whole number. The parsing comes before the range tests,
            // which need both numbers.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                w < 90 || h < 160 || w > 8192 || h > 8192) {
                r.error = "--size wants WIDTHxHEIGHT between 90x160 and 8192x8192, got \"" + v + "\"";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // Negative counts are refused, so -1, the default that means no limit, can only come
            // from leaving the option out.
            if (!ParseInt(v, o.frames) || o.frames < 0) {
                r.error = "--frames wants a whole number from 0, got \"" + v + "\"";
                return r;
            }
        } else if (a == "--prepare-budget") {
            if (!value(v)) return r;
            // The range is written as a negated "inside" test because every comparison with NaN is
            // false: "nan" is refused here, but would pass a test for below 0 or above 1000.
            if (!ParseDouble(v, o.prepareBudgetMs) ||
                !(o.prepareBudgetMs >= 0 && o.prepareBudgetMs <= 1000)) {
                r.error = "--prepare-budget wants milliseconds from 0 to 1000, got \"" + v + "\"";
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return r;
        } else if (a == "--web-base") {
            if (!value(v)) return r;
            std::string why;
            if (!IsSecureAddress(v, &why)) {
                r.error =
                    "--web-base wants an https address (or http on the loopback), got \"" + v + "\": " + why;
                return r;
            }
            while (v.size() > 1 && v.back() == '/') v.pop_back();
            o.webBase = v;
        } else if (a == "--ads") {
            if (!value(v)) return r;
            // The settings are applied to a scratch object just to find mistakes early. The text
            // itself is kept, since RunDesktop still has to put the words of INK_ADS in front of
            // it.
            ads::AdSettings check;
            if (std::string why = ads::ApplyAdSettings(v, check); !why.empty()) {
                r.error = "--ads: " + why;
                return r;
            }
            o.ads += (o.ads.empty() ? "" : ",") + v;
        } else if (a == "--clock") {
            if (!value(v)) return r;
            o.clockStart = DateTime::ParseIsoUtc(v);
            // An empty clockStart also means that no --clock was given, so a bad time has to end
            // the parsing here or the run would quietly go on without its fixed clock.
            if (!o.clockStart) {
                r.error = "--clock wants a UTC time such as 2026-01-01T12:00:00Z, got \"" + v + "\"";
                return r;
            }
        } else {
            // Plain words end up here too, as the program takes no positional arguments.
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    return r;
}

// Looks only at the path: it creates nothing and tests no permissions, so the code that writes the
// file must still report its own failures.
std::string CheckWritableFile(const std::string& path)
{
    namespace fs = std::filesystem;
    // With an error_code the file system calls return false instead of throwing, so a folder that
    // cannot be examined is reported as not existing.
    std::error_code ec;
    fs::path file(path);
    if (fs::is_directory(file, ec)) return path + " is a folder";
    fs::path folder = file.parent_path();
    // A bare name such as "shot.png" has no parent path and goes to the current folder, which
    // needs no check.
    if (folder.empty()) return {};
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    return {};
}

std::string CheckCertificateFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Folders are ruled out before the open, because some platforms let a folder be opened as a
    // stream.
    if (fs::is_directory(path, ec)) return path + " is a folder";
    if (!fs::exists(path, ec)) return path + " does not exist";
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + " cannot be read";
    // A system bundle is about 200 KiB: its first MiB tells a certificate file from another file.
    std::string head;
    head.resize(1 << 20);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer makes read() set the stream's fail bit, which is expected
    // here; gcount() tells how much arrived, and the unused zeros are cut off.
    head.resize(static_cast<std::size_t>(in.gcount()));
    // The marker may stand anywhere in the part read, so text ahead of the first certificate does
    // no harm. The certificate itself is not decoded, and a binary (DER) one is refused.
    if (head.find("-----BEGIN CERTIFICATE-----") == std::string::npos)
        return path + " holds no PEM certificate";
    return {};
}

// The defaults quoted in the text (540x960, 8 ms) are typed by hand and must follow the
// initialisers in DesktopOptions.
std::string DesktopUsage(const std::string& program)
{
    return "usage: " + program +
           " [options]\n"
           "  --size WxH         window size in pixels (default 540x960; drawn letterboxed at 9:16)\n"
           "  --data-dir DIR     where saved data and F12 screenshots go (default: the user data folder)\n"
           "  --headless         no window: draw offscreen with the software renderer\n"
           "  --frames N         stop after N frames (headless frames last 1/60 s); 0: run nothing\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --input FILE       replay timed taps, drags, pinches, back presses (see README)\n"
           "  --content FILE     the content pack (default: content.pack beside the program)\n"
           "  --web-base URL     one server for the game server, pictures and connectivity probe\n"
           "  --ca-certificates FILE  check https servers against the PEM certificates in FILE\n"
           "                     instead of the system's store (also INK_CA_CERTIFICATES)\n"
           "  --ads SETTINGS     how the simulated ad networks behave, e.g. nofill or delay=2,consent=ask\n"
           "                     (also read from INK_ADS; see README)\n"
           "  --clock TIME       start the clock at TIME (UTC, 2026-01-01T12:00:00Z); it then moves\n"
           "                     only with the frames, random numbers repeat from run to run and\n"
           "                     web replies reach the game on the frame after their request\n"
           "  --offline          every web request fails at once, as without a network\n"
           "  --frame-times      show the frame-time overlay (frame, drawing, slowest of the last\n"
           "                     second) from the start; F3 shows or hides it in a window\n"
           "  --frame-log FILE   at the end, write one line a frame: its number, time, step, drawing\n"
           "                     and whole frame in ms; the median, 99th percentile and slowest\n"
           "                     go to the standard output\n"
           "  --memory-report    at the end, the peak resident memory, for each screen the game went\n"
           "                     through, and what each cache and the content held at its peak\n"
           "  --prepare-budget MS  what a frame may spend making a new screen's pictures before\n"
           "                     showing it, the frame before staying on screen meanwhile (default 8;\n"
           "                     0: every frame drawn at once)\n"
           "  --software-renderer  a window draws with SDL's software renderer, not the accelerated\n"
           "                     one (also INK_SOFTWARE_RENDERER=1); headless always does\n"
           "  --dump-store FILE  at the end, write every stored value as \"seed pref\" lines\n"
           "  --store-trace FILE append a trace of every commit of the store (see README)\n"
           "  --help             show this text\n";
}

}  // namespace ink
