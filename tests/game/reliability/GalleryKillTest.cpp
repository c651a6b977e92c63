// A kill while the gallery's picture is being written: the game finishes a client's job and is
// killed with SIGKILL while the picture of the finished work is half on disk (the desktop services'
// INK_GALLERY_WRITE_PAUSE_MS holds each write half-way, so the kill lands inside it). The gallery
// then opens with no broken entry: nothing new, what was there before whole, and the half-written
// file gone; the game started again on the folder opens the gallery and ends normally.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/PictureAlbum.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/reliability/GameProcess.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TargetRunner.h"

using namespace gametest;
namespace fs = std::filesystem;

namespace {

fs::path JobScript()
{
    return fs::path(inktest::SourceAssetDir()) / ".." / "tests" / "scenarios" / "job_three_stars.input";
}

bool HalfWrittenPicture(const fs::path& gallery)
{
    std::error_code error;
    for (const auto& f : fs::directory_iterator(gallery, error))
        if (f.path().filename().string().ends_with(".png.tmp")) return true;
    return false;
}

struct Ending
{
    bool killed = false;
    int exitCode = -1;
};

// Plays `script` on `data`; with `killInWrite`, kills the game the moment a gallery picture is
// half written (or gives up after a minute).
Ending Play(const fs::path& data, const fs::path& script, bool killInWrite)
{
    // No ads: a later start's app-open ad would cover the title.
    std::vector<std::string> args = inktest::TargetCommand(
        {GameBinary().string(), "--headless", "--size", "270x480", "--offline", "--ads", "nofill", "--clock",
         kSessionClock, "--data-dir", data.string(), "--input", script.string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setenv("INK_GALLERY_WRITE_PAUSE_MS", killInWrite ? "400" : "0", 1);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Ending ending;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            ending.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return ending;
        }
        if (killInWrite && HalfWrittenPicture(data / "gallery")) {
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ending.killed = true;
            return ending;
        }
        if (std::chrono::steady_clock::now() - start >
            std::chrono::seconds(60 * inktest::EmulationSlowdown())) {
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return ending;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Every entry's picture reads back whole.
void ExpectNoBrokenEntry(const fs::path& gallery, std::size_t entries)
{
    ink::PictureAlbum album({.folder = gallery});
    EXPECT_TRUE(album.openProblem().empty()) << album.openProblem();
    ASSERT_EQ(album.Entries().size(), entries);
    for (const auto& e : album.Entries()) {
        EXPECT_TRUE(e.written);
        EXPECT_TRUE(album.Load(e.id).has_value()) << e.id << " is broken";
    }
    EXPECT_FALSE(HalfWrittenPicture(gallery)) << "the half-written file is gone once the gallery opens";
}

}  // namespace

TEST(GalleryKill, AKillDuringThePicturesWriteLeavesAGalleryThatOpensWithNoBrokenEntry)
{
    ink::testing::TempFolder data;
    // A first job kept whole: the gallery has one work.
    ASSERT_EQ(Play(data.path(), JobScript(), false).exitCode, 0);
    ExpectNoBrokenEntry(data / "gallery", 1);
    std::ifstream in(data / "gallery" / ink::PictureAlbum::kIndexName);
    const std::string indexBefore{std::istreambuf_iterator<char>(in), {}};

    // The same job again (its checks left out: the store is no longer the first job's), killed with
    // its picture half written.
    const fs::path again = data / "again.input";
    {
        std::ifstream job(JobScript());
        std::ofstream out(again);
        for (std::string line; std::getline(job, line);)
            if (line.find(" expect ") == std::string::npos) out << line << "\n";
    }
    const Ending killed = Play(data.path(), again, true);
    ASSERT_TRUE(killed.killed) << "the picture's write was never seen (exit " << killed.exitCode << ")";
    ASSERT_TRUE(HalfWrittenPicture(data / "gallery"));
    {
        std::ifstream after(data / "gallery" / ink::PictureAlbum::kIndexName);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), indexBefore)
            << "the index does not name a picture before it is whole";
    }
    ExpectNoBrokenEntry(data / "gallery", 1);

    // Started again, the game opens the gallery on the work that was kept.
    const fs::path open = data / "open.input";
    std::ofstream(open) << "at 0.6 tap 540 668\n"
                           "at 1.4 expect screen GalleryScreen\n"
                           "at 1.4 expect gallery-pictures 1 shown, 0 placeholders\n"
                           "at 1.5 quit\n";
    EXPECT_EQ(Play(data.path(), open, false).exitCode, 0);
}
