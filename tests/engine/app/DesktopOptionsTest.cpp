#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/DesktopOptions.h"

using namespace ink;

TEST(DesktopOptions, ParsesEveryOptionAndRejectsBadOnes)
{
    auto ok = ParseDesktopOptions({"--headless",
                                   "--size",
                                   "720x1280",
                                   "--frames",
                                   "30",
                                   "--screenshot",
                                   "a.png",
                                   "--data-dir",
                                   "/tmp/d",
                                   "--input",
                                   "s.txt",
                                   "--clock",
                                   "2026-01-01T12:00:00Z",
                                   "--offline",
                                   "--store-trace",
                                   "/dev/fd/3",
                                   "--dump-store",
                                   "store.input",
                                   "--frame-times",
                                   "--frame-log",
                                   "frames.txt",
                                   "--prepare-budget",
                                   "0.5",
                                   "--software-renderer",
                                   "--ca-certificates",
                                   "bundle.pem"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.width, 720);
    EXPECT_EQ(ok.options.height, 1280);
    EXPECT_EQ(ok.options.frames, 30);
    EXPECT_EQ(ok.options.screenshot, "a.png");
    EXPECT_EQ(ok.options.dataDir, "/tmp/d");
    EXPECT_EQ(ok.options.inputScript, "s.txt");
    EXPECT_EQ(ok.options.clockStart, DateTime::Utc(2026, 1, 1, 12));
    EXPECT_TRUE(ok.options.offline);
    EXPECT_EQ(ok.options.storeTrace, "/dev/fd/3");
    EXPECT_EQ(ok.options.dumpStore, "store.input");
    EXPECT_TRUE(ok.options.frameTimes);
    EXPECT_EQ(ok.options.frameLog, "frames.txt");
    EXPECT_TRUE(ok.options.softwareRenderer);
    EXPECT_EQ(ok.options.prepareBudgetMs, 0.5);
    EXPECT_EQ(ok.options.caCertificates, "bundle.pem");
    EXPECT_EQ(ParseDesktopOptions({"--prepare-budget", "0"}).options.prepareBudgetMs, 0);

    // No frames at all: the store is only dumped (--dump-store), the game itself never starts.
    auto none = ParseDesktopOptions({"--headless", "--frames", "0", "--dump-store", "store.input"});
    ASSERT_EQ(none.error, "");
    EXPECT_EQ(none.options.frames, 0);

    auto defaults = ParseDesktopOptions({});
    EXPECT_EQ(defaults.options.width, 540);
    EXPECT_EQ(defaults.options.height, 960);
    EXPECT_EQ(defaults.options.frames, -1);
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_FALSE(defaults.options.clockStart);
    EXPECT_FALSE(defaults.options.offline);
    EXPECT_FALSE(defaults.options.frameTimes);
    EXPECT_EQ(defaults.options.frameLog, "");
    EXPECT_FALSE(defaults.options.softwareRenderer);
    EXPECT_EQ(defaults.options.prepareBudgetMs, 8);
    EXPECT_EQ(defaults.options.storeTrace, "");
    EXPECT_EQ(defaults.options.dumpStore, "");
    EXPECT_EQ(defaults.options.caCertificates, "");  // the system's store
    EXPECT_TRUE(ParseDesktopOptions({"--help"}).options.help);

    const std::vector<std::vector<std::string>> bad = {
        {"--size"},
        {"--size", "540"},
        {"--size", "0x0"},
        {"--size", "540x960x2"},
        {"--size", "-5x10"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--frames", "5.5"},
        {"--screenshot"},
        {"--input", "--headless"},
        {"--fullscreen"},
        {"stray"},
        {"--clock"},
        {"--clock", "2026-01-01"},
        {"--clock", "tomorrow"},
        {"--data-dir", ""},
        {"--input", ""},
        {"--screenshot", ""},
        {"--store-trace"},
        {"--dump-store", ""},
        {"--offline", "--offline"},
        {"--frame-times", "--frame-times"},
        {"--frame-log"},
        {"--frame-log", ""},
        {"--frame-log", "--headless"},
        {"--frame-log", "a", "--frame-log", "b"},
        {"--software-renderer", "--software-renderer"},
        {"--prepare-budget"},
        {"--prepare-budget", "-1"},
        {"--prepare-budget", "1001"},
        {"--prepare-budget", "8ms"},
        {"--prepare-budget", "nan"},
        {"--frames", "1", "--frames", "2"},
        {"--headless", "--headless"},
        {"-h", "--help"},
        {"--ca-certificates"},
        {"--ca-certificates", ""},
        {"--ca-certificates", "a.pem", "--ca-certificates", "b.pem"},
    };
    for (const auto& args : bad) EXPECT_NE(ParseDesktopOptions(args).error, "") << args[0];
    EXPECT_NE(ParseDesktopOptions({"--frames", "x"}).error.find("--frames"), std::string::npos);
    EXPECT_NE(DesktopUsage("inkparlour").find("--headless"), std::string::npos);
    EXPECT_NE(ParseDesktopOptions({"--input", "a", "--input", "b"}).error.find("--input is given twice"),
              std::string::npos);
}

TEST(DesktopOptions, WritableFileNeedsAnExistingFolder)
{
    const std::string tmp = std::filesystem::temp_directory_path().string();
    // A bare name has an empty parent path, which must count as the current folder and not as a
    // missing one.
    EXPECT_EQ(CheckWritableFile("shot.png"), "");  // the working folder
    EXPECT_EQ(CheckWritableFile(tmp + "/shot.png"), "");
    EXPECT_NE(CheckWritableFile(tmp), "");  // a folder is not a file
    // The message has to name the missing folder, which is the part the user must correct.
    EXPECT_NE(CheckWritableFile("/nonexistent/dir/shot.png").find("/nonexistent/dir"), std::string::npos);
    // The parent exists here but is a regular file, so testing that the parent exists would not be
    // enough.
    EXPECT_NE(CheckWritableFile("/etc/passwd/shot.png"), "");  // a file where the folder should be
}

TEST(DesktopOptions, CertificatesAreAReadablePemFile)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ink_certificates_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "one.pem")
        << "# a bundle\n-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    std::ofstream(dir / "key.pem") << "-----BEGIN PRIVATE KEY-----\nMIIB\n-----END PRIVATE KEY-----\n";
    std::ofstream(dir / "empty.pem");
    EXPECT_EQ(CheckCertificateFile((dir / "one.pem").string()), "");
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"key.pem", "holds no PEM certificate"},
        {"empty.pem", "holds no PEM certificate"},
        {"missing.pem", "does not exist"},
        {"", "is a folder"},
    };
    for (const auto& [name, why] : refused)
        EXPECT_NE(CheckCertificateFile((dir / name).string()).find(why), std::string::npos) << name;
    fs::remove_all(dir);
}

TEST(DesktopOptions, WebBaseIsHttpsOrLoopbackHttp)
{
    EXPECT_EQ(ParseDesktopOptions({}).options.webBase, "");
    // The trailing slash is dropped, so both spellings of an address give the same base.
    EXPECT_EQ(ParseDesktopOptions({"--web-base", "https://game.example/"}).options.webBase,
              "https://game.example");
    EXPECT_EQ(ParseDesktopOptions({"--web-base", "http://127.0.0.1:8080"}).options.webBase,
              "http://127.0.0.1:8080");
    // In turn: plain http to a host that is not loopback, a wrong scheme even on loopback, no
    // scheme at all, and another option where the value should be.
    for (const char* bad : {"http://game.example", "ftp://127.0.0.1", "game.example", "--headless"}) {
        auto parsed = ParseDesktopOptions({"--web-base", bad});
        EXPECT_NE(parsed.error.find("--web-base"), std::string::npos) << bad << ": " << parsed.error;
    }
    EXPECT_NE(DesktopUsage("inkparlour").find("--web-base"), std::string::npos);
}
