// The preference store on a file damaged in the ways a phone damages files: it starts, keeps
// what it can, says so once through status(), and never writes over what it could not read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;
using ink::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 400;

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Key(int i)
{
    return "key" + std::to_string(i);
}

std::string Value(int i)
{
    return std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

// A store of kKeys strings and one int, closed cleanly (everything in the main file).
void Fill(const fs::path& file)
{
    SqlitePreferenceStore store(file);
    for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), Value(i));
    store.SetInt("GameHearts", 3);
}

// Runs `body` in a child process that is killed while the store `body` opened is still open:
// its last commits stay in the write-ahead log, as after a crash. `body` calls `killHere` last.
void InAKilledChild(const std::function<void(const std::function<void()>& killHere)>& body)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        body([&] {
            char done = 1;
            if (write(ready[1], &done, 1) != 1) _exit(3);
            for (;;) pause();
        });
        _exit(4);
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

// Runs `body` in a child process and returns what it wrote to `out` (one finding per line), or
// the reason it failed.
std::string InAChild(const std::function<void(std::ostream& out)>& body)
{
    int pipefd[2];
    if (pipe(pipefd) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(pipefd[0]);
        std::ostringstream out;
        body(out);
        std::string text = out.str();
        if (write(pipefd[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
        _exit(0);
    }
    close(pipefd[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return text + "\nchild failed, status " + std::to_string(status);
    return text;
}

// The keys of the filled store that a store gives back, each with its original value.
int KeptIntact(const PreferenceStore& store)
{
    int kept = 0;
    for (int i = 0; i < kKeys; ++i) {
        if (!store.HasKey(Key(i))) continue;
        EXPECT_EQ(store.GetString(Key(i)), Value(i)) << Key(i);
        ++kept;
    }
    return kept;
}

TEST(StoreDamage, ADamagedFileIsSetAsideUntouchedAndWhatCanBeReadIsKept)
{
    const std::size_t page = 4096;
    struct Case
    {
        const char* name;
        std::function<void(std::string&)> damage;
        bool somethingReadable;  // some rows lie on pages the damage left alone
    };
    const Case cases[] = {
        {"truncated to half", [](std::string& b) { b.resize(b.size() / 2); }, false},
        {"truncated within a page", [&](std::string& b) { b.resize(page * 5 + 123); }, false},
        {"truncated to its first bytes", [](std::string& b) { b.resize(100); }, false},
        {"zero-filled", [](std::string& b) { b.assign(b.size(), '\0'); }, false},
        {"first page zero-filled", [&](std::string& b) { std::fill(b.begin(), b.begin() + page, '\0'); },
         false},
        {"middle pages zero-filled",
         [&](std::string& b) { std::fill(b.begin() + page * 2, b.begin() + page * 5, '\0'); }, true},
        {"last page zero-filled", [&](std::string& b) { std::fill(b.end() - page, b.end(), '\0'); }, true},
        {"a page of noise",
         [&](std::string& b) {
             for (std::size_t i = page * 7; i < page * 8; ++i) b[i] = static_cast<char>(i * 7919 >> 3);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        auto file = SqlitePreferenceStore::FileIn(folder.path());
        Fill(file);
        std::string bytes = ReadFile(file);
        ASSERT_GT(bytes.size(), page * 10);
        c.damage(bytes);
        WriteFile(file, bytes);

        LogCapture log;
        SqlitePreferenceStore store(file);
        const StoreStatus& status = store.status();
        ASSERT_EQ(status.kind, StoreStatus::Kind::RecoveredFromDamage);
        EXPECT_EQ(ReadFile(status.damagedFileKeptAt), bytes);  // never written over
        EXPECT_EQ(log.Errors().size(), 1u);
        const int kept = KeptIntact(store);
        EXPECT_EQ(static_cast<std::size_t>(kept + store.HasKey("GameHearts")), status.valuesKept);
        if (c.somethingReadable) EXPECT_GT(kept, kKeys / 2);
        EXPECT_NE(status.message.find(std::to_string(status.valuesKept)), std::string::npos)
            << status.message;

        // The full check sees the damage the quick one did (on a copy, as it recovers a log).
        fs::copy_file(status.damagedFileKeptAt, folder / "copy.db");
        EXPECT_NE(IntegrityCheck(folder / "copy.db"), "ok");
        EXPECT_EQ(IntegrityCheck(file), "ok");

        // What was kept is in the new file, which is sound: the next start reports nothing.
        store.SetInt("GameHearts", 4);
        SqlitePreferenceStore again(file);
        EXPECT_TRUE(again.status().ok());
        EXPECT_EQ(KeptIntact(again), kept);
        EXPECT_EQ(again.GetInt("GameHearts"), 4);
    }
}

TEST(StoreDamage, AnEmptiedFileIsANewStore)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    Fill(file);
    WriteFile(file, "");
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.status().ok());  // nothing is left to keep or to report
    EXPECT_FALSE(store.HasKey(Key(0)));
}

TEST(StoreDamage, ATornLogKeepsEveryWholeCommit)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    Fill(file);
    InAKilledChild([&](const auto& killHere) {
        SqlitePreferenceStore store(file);
        for (int i = 0; i < 5; ++i) store.SetInt("late" + std::to_string(i), i);
        killHere();
    });
    const fs::path log = file.string() + "-wal";
    std::string wal = ReadFile(log);
    const std::size_t frame = 24 + 4096;
    ASSERT_GE(wal.size(), 32 + 5 * frame);
    wal.resize(wal.size() - frame / 2);  // the last commit was half written
    WriteFile(log, wal);

    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.status().ok());
    EXPECT_EQ(KeptIntact(store), kKeys);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(store.GetInt("late" + std::to_string(i), -1), i);
    EXPECT_FALSE(store.HasKey("late4"));
}

TEST(StoreDamage, ALogWithADamagedHeaderIsSetAsideWithItsFile)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    Fill(file);
    InAKilledChild([&](const auto& killHere) {
        SqlitePreferenceStore store(file);
        store.SetInt("GameHearts", 1);
        killHere();
    });
    const fs::path log = file.string() + "-wal";
    std::string wal = ReadFile(log);
    ASSERT_GT(wal.size(), 32u);
    std::fill(wal.begin(), wal.begin() + 32, '\0');
    WriteFile(log, wal);

    LogCapture capture;
    SqlitePreferenceStore store(file);
    ASSERT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    EXPECT_NE(store.status().message.find("write-ahead log"), std::string::npos) << store.status().message;
    // The log is kept as it was, beside the file it belongs to; the file's own values are kept.
    EXPECT_EQ(ReadFile(store.status().damagedFileKeptAt + "-wal"), wal);
    EXPECT_EQ(KeptIntact(store), kKeys);
    EXPECT_EQ(store.GetInt("GameHearts", -1), 3);  // the change in the unreadable log is lost
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// Root ignores file modes: a child that drops to an ordinary user sees the folder as a phone's
// app would see a folder it may not write.
void AsOrdinaryUser(std::ostream& out)
{
    if (getuid() == 0 && setuid(65534) != 0) out << "setuid failed\n";
}

TEST(StoreDamage, AReadOnlyFolderIsReadAndNeverWritten)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    Fill(file);
    InAKilledChild([&](const auto& killHere) {  // the newest value only in the log
        SqlitePreferenceStore store(file);
        store.SetInt("GameHearts", 1);
        killHere();
    });
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(folder.path()))
        before[e.path().string()] = ReadFile(e.path());
    chmod(folder.path().c_str(), 0555);
    for (const auto& [path, bytes] : before) chmod(path.c_str(), 0444);

    const std::string found = InAChild([&](std::ostream& out) {
        AsOrdinaryUser(out);
        LogCapture log;
        SqlitePreferenceStore store(file);
        out << "kind " << static_cast<int>(store.status().kind) << "\n";
        out << "kept " << store.status().valuesKept << "\n";
        out << "intact " << KeptIntact(store) << "\n";
        out << "hearts " << store.GetInt("GameHearts", -1) << "\n";
        store.SetInt("GameHearts", 0);
        store.SetString(Key(0), "changed");
        out << "after " << store.GetInt("GameHearts", -1) << " " << store.GetString(Key(0)) << "\n";
        out << "errors " << log.Errors().size() << "\n";
    });
    chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(found, "kind " + std::to_string(static_cast<int>(StoreStatus::Kind::Unavailable)) + "\nkept " +
                         std::to_string(kKeys + 1) + "\nintact " + std::to_string(kKeys) +
                         "\nhearts 1\nafter 0 changed\nerrors 1\n");
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(folder.path())) after[e.path().string()] = ReadFile(e.path());
    EXPECT_TRUE(after == before) << "the folder changed";
}

TEST(StoreDamage, AFullDiskKeepsChangesInMemoryAndSavesThemWhenThereIsRoomAgain)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    Fill(file);
    const std::string found = InAChild([&](std::ostream& out) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
        LogCapture log;
        SqlitePreferenceStore store(file);
        store.SetInt("before", 1);
        // No file may grow past its present size: the next commit does not fit in the log.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{static_cast<rlim_t>(fs::file_size(file.string() + "-wal")), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        store.SetInt("GameHearts", 2);
        store.SetString(Key(0), "changed");
        store.DeleteKey(Key(1));
        for (int i = 0; i < 20; ++i) store.SetInt("spin", i);
        out << "kind " << static_cast<int>(store.status().kind) << "\n";
        out << "reads " << store.GetInt("GameHearts") << " " << store.GetString(Key(0)) << " "
            << store.HasKey(Key(1)) << " " << store.GetInt("spin") << "\n";
        out << "errors " << log.Errors().size() << "\n";
        // Room again: the next change writes everything kept in memory.
        setrlimit(RLIMIT_FSIZE, &limit);
        store.SetInt("after", 1);
        out << "kind " << static_cast<int>(store.status().kind) << "\n";
        out << "errors " << log.Errors().size() << "\n";
    });
    const int ok = static_cast<int>(StoreStatus::Kind::Ok),
              notSaving = static_cast<int>(StoreStatus::Kind::NotSaving);
    EXPECT_EQ(found, "kind " + std::to_string(notSaving) + "\nreads 2 changed 0 19\nerrors 1\nkind " +
                         std::to_string(ok) + "\nerrors 1\n");
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.status().ok());
    EXPECT_EQ(store.GetInt("GameHearts"), 2);
    EXPECT_EQ(store.GetString(Key(0)), "changed");
    EXPECT_FALSE(store.HasKey(Key(1)));
    EXPECT_EQ(store.GetInt("spin"), 19);
    EXPECT_EQ(store.GetInt("after"), 1);
    EXPECT_EQ(store.GetString(Key(2)), Value(2));
}

TEST(StoreDamage, AFullDiskToTheEndLosesOnlyTheUnsavedChanges)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    Fill(file);
    const std::string found = InAChild([&](std::ostream& out) {
        signal(SIGXFSZ, SIG_IGN);
        SqlitePreferenceStore store(file);
        const rlimit full{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        store.SetInt("GameHearts", 2);
        store.DeleteAll();
        out << "kind " << static_cast<int>(store.status().kind) << " " << store.HasKey(Key(3)) << "\n";
    });
    EXPECT_EQ(found, "kind " + std::to_string(static_cast<int>(StoreStatus::Kind::NotSaving)) + " 0\n");
    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.status().ok());
    EXPECT_EQ(KeptIntact(store), kKeys);
    EXPECT_EQ(store.GetInt("GameHearts"), 3);
}

TEST(StoreDamage, RowsOutsideTheSchemaAreDamageAndOnlySoundRowsAreKept)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    {
        SqlitePreferenceStore create(file);
        create.SetInt("good", 7);
    }
    {
        // Rows the table's own check forbids, and values of every wrong kind.
        SqliteDatabase raw(file, "", "raw");
        raw.Exec("PRAGMA ignore_check_constraints = 1");
        raw.Exec(
            "INSERT INTO prefs VALUES ('boolType', 'bool', 1), ('upperType', 'INT', 1), ('blobInt', 'int', "
            "x'01'),"
            " ('blobString', 'string', x'6869'), ('blobType', x'696e74', 1), ('emptyType', '', 'x'),"
            " (x'6b', 'int', 1), ('realString', 'string', 1.5), ('textFloat', 'float', '1.5')");
    }
    const std::string bytes = ReadFile(file);
    LogCapture log;
    SqlitePreferenceStore store(file);
    ASSERT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    EXPECT_EQ(ReadFile(store.status().damagedFileKeptAt), bytes);
    EXPECT_EQ(store.status().valuesKept, 1u);
    EXPECT_EQ(store.GetInt("good"), 7);
    for (const char* key : {"boolType", "upperType", "blobInt", "blobString", "blobType", "emptyType", "k",
                            "realString", "textFloat"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, -1), -1) << key;
        EXPECT_EQ(store.GetString(key, "d"), "d") << key;
    }
}

}  // namespace
