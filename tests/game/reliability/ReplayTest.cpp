// Deterministic replay: the long session played twice from an empty folder, side by side, gives the
// same frames and the same stored state byte for byte: the screenshots it takes along the way, the
// preference store (dumped as seed lines), the order of its commits, the analytics lines, the game
// services' rows and every other file the game keeps. A player's bug report can be a script only
// because of this (README, "Bug reports as input scripts").
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Image.h"
#include "engine/platform/SqliteDatabase.h"
#include "tests/game/reliability/GameProcess.h"

using namespace gametest;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr double kShotEvery = 1.5;  // seconds of the session between screenshots

// The session with a screenshot every kShotEvery seconds into `folder`.
fs::path SessionWithScreenshots(const fs::path& folder, int& shots)
{
    const std::string session = ReadFile(SessionScript());
    double end = 0;
    std::size_t at = 0;
    while ((at = session.find("\nat ", at)) != std::string::npos)
        end = std::max(end, std::atof(session.c_str() + (at += 4)));
    std::string script = session + "\n";
    shots = 0;
    for (double t = 0.25; t < end - 1; t += kShotEvery, ++shots) {  // the last second: the game quits
        char line[512];
        std::snprintf(line, sizeof line, "at %.2f screenshot %s/shot-%02d.png\n", t, folder.c_str(), shots);
        script += line;
    }
    const fs::path file = folder / "session.input";
    std::ofstream(file) << script;
    return file;
}

struct Replay
{
    fs::path root;
    int shots = 0;
    GameOutcome outcome;
    fs::path data() const { return root / "data"; }
    fs::path store() const { return root / "store.input"; }
};

void Play(Replay& r)
{
    fs::remove_all(r.root);
    fs::create_directories(r.data());
    const fs::path script = SessionWithScreenshots(r.root, r.shots);
    // The default window size: the frames a player sees.
    r.outcome =
        RunGame({{"--headless", "--offline", "--clock", kSessionClock, "--data-dir", r.data().string(),
                  "--input", script.string(), "--dump-store", r.store().string()}});
}

// Where two pictures differ: how many pixels and the first one.
std::string PixelDifference(const fs::path& a, const fs::path& b)
{
    const ink::PixelData pa = ink::DecodeImageFile(a.string()), pb = ink::DecodeImageFile(b.string());
    if (pa.width != pb.width || pa.height != pb.height) return "sizes differ";
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < pa.rgba.size(); i += 4)
        if (!std::equal(pa.rgba.begin() + i, pa.rgba.begin() + i + 4, pb.rgba.begin() + i) &&
            differing++ == 0)
            first = i / 4;
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % pa.width) +
           ", " + std::to_string(first / pa.width) + ")";
}

}  // namespace

TEST(DeterministicReplay, TheSessionPlayedTwiceGivesTheSameFramesAndTheSameStore)
{
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the game first: " << GameBinary();
    const fs::path root = fs::temp_directory_path() / ("ink-replay-" + std::to_string(::getpid()));
    Replay runs[2] = {{root / "first"}, {root / "second"}};
    std::thread second([&] { Play(runs[1]); });
    Play(runs[0]);
    second.join();
    for (const Replay& r : runs) ASSERT_EQ(r.outcome.exitCode, 0) << r.root << "\n" << r.outcome.output;
    const Replay &a = runs[0], &b = runs[1];

    // The frames.
    ASSERT_GT(a.shots, 20);
    std::set<std::string> distinct;
    int same = 0;
    for (int i = 0; i < a.shots; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "shot-%02d.png", i);
        const std::string pa = ReadFile(a.root / name), pb = ReadFile(b.root / name);
        ASSERT_FALSE(pa.empty()) << name;
        distinct.insert(pa);
        if (pa == pb)
            ++same;
        else
            ADD_FAILURE() << name << " (at " << 0.25 + i * kShotEvery
                          << " s): " << PixelDifference(a.root / name, b.root / name);
    }
    EXPECT_GT(distinct.size(), 15u) << "the session hardly changes the picture: a weak replay";

    // The stored state.
    const std::string store = ReadFile(a.store());
    EXPECT_GT(std::count(store.begin(), store.end(), '\n'), 20);
    EXPECT_EQ(store, ReadFile(b.store())) << "the preference stores differ";
    EXPECT_EQ(a.outcome.trace, b.outcome.trace) << "the commits differ";
    std::set<std::string> files;
    for (const Replay& r : runs)
        // Folders too (the gallery's pictures and index), file by file.
        for (const auto& e : fs::recursive_directory_iterator(r.data()))
            if (!e.is_directory()) files.insert(fs::relative(e.path(), r.data()).generic_string());
    int compared = 0;
    for (const std::string& name : files) {
        if (name.ends_with("-wal") || name.ends_with("-shm") || name == "prefs.db")
            continue;  // dumped instead
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(a.data() / name) && fs::exists(b.data() / name)) << "kept by one run only";
        if (name.ends_with(".db"))
            EXPECT_EQ(ink::DumpDatabase(a.data() / name), ink::DumpDatabase(b.data() / name));
        else
            EXPECT_EQ(ReadFile(a.data() / name), ReadFile(b.data() / name));
        ++compared;
    }
    const std::string analytics = ReadFile(a.data() / "analytics.jsonl");
    std::printf(
        "replay: %d screenshots (%zu different pictures), %d the same in both runs; stores of %ld values, "
        "%d commits and %ld analytics lines compared; %d other files compared\n",
        a.shots, distinct.size(), same, static_cast<long>(std::count(store.begin(), store.end(), '\n')) - 1,
        a.outcome.commitsBegun, static_cast<long>(std::count(analytics.begin(), analytics.end(), '\n')),
        compared);
    if (!HasFailure()) fs::remove_all(root);
}
