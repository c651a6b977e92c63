/*
 * Holds the memory store and the SQLite store to one shared contract, then checks what only a
 * store with a file must do: outlast closing and kills, and cope with damaged, foreign or unusable
 * files. The contract tests get a fresh store from a factory for each run. The file tests first
 * bring a file into a chosen state, by raw bytes, a separate SqliteDatabase connection or a killed
 * child process, then open a SqlitePreferenceStore on it and read its status. A file is judged
 * when it is opened, so the inner blocks that close earlier connections are part of the order
 * these tests need.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;
using ink::testing::TempFolder;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream is flushed and closed on return, so a store opened next
// finds all the bytes.
void WriteFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Both stores must follow the same rules; each test runs against each.
struct StoreKind
{
    // Ends up as the suffix of the test's name, which tells in a failure report which store broke
    // the rule.
    const char* name;
    // Builds the store under test. The folder is for stores that need a file and may be ignored.
    std::function<std::unique_ptr<PreferenceStore>(const TempFolder&)> make;
};

// A new fixture is built for each test and each kind of store, so no value carries over from one
// test to another.
class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind>
{
  protected:
    // Must stay above the store: members are built in this order and destroyed in reverse, so the
    // folder is there when the factory runs and outlives the store's open file.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store = GetParam().make(folder);
};

}  // namespace

TEST_P(PreferenceStoreContract, RoundTripsEveryTypeAndEdgeValues)
{
    store->SetInt("GameHearts", 3);
    store->SetInt("min", INT32_MIN);
    store->SetInt("max", INT32_MAX);
    store->SetFloat("volume", 0.1f);
    store->SetFloat("neg", -1234.5678f);
    // Nineteen digits do not fit an int and would be rounded as a float, so this comes back intact
    // only if it is kept as text.
    store->SetString("LastRefillTime", "-8584470036854775808");
    store->SetString("empty", "");
    // Used below as both key and value. The quotes and the SQL words would break a statement built
    // by pasting text together, and the zero byte, added apart because a literal would end at it,
    // would cut off "tail" wherever length is not carried along.
    std::string odd =
        std::string("quote ' \" ; DROP TABLE prefs; -- \xc3\xa9") + std::string(1, '\0') + "tail";
    store->SetString(odd, odd);

    EXPECT_EQ(store->GetInt("GameHearts", 5), 3);
    EXPECT_EQ(store->GetInt("min"), INT32_MIN);
    EXPECT_EQ(store->GetInt("max"), INT32_MAX);
    // Exact equality is right here: a float widened to a double and narrowed again is the same
    // float.
    EXPECT_EQ(store->GetFloat("volume"), 0.1f);
    EXPECT_EQ(store->GetFloat("neg"), -1234.5678f);
    EXPECT_EQ(store->GetString("LastRefillTime"), "-8584470036854775808");
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty string is a stored value, so the default must not take its place.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString(odd), odd);
    EXPECT_TRUE(store->HasKey("GameHearts"));
}

TEST_P(PreferenceStoreContract, AbsentKeysAndWrongTypesGiveTheDefault)
{
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");

    EXPECT_FALSE(store->HasKey("nope"));
    EXPECT_EQ(store->GetInt("nope", 5), 5);
    EXPECT_EQ(store->GetFloat("nope", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("nope", "x"), "x");

    // No conversion takes place between types, not even from the int 7 to a float, where nothing
    // would be lost.
    EXPECT_EQ(store->GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);  // text that looks like a number is still text
    EXPECT_EQ(store->GetFloat("s", -1.f), -1.f);

    // A set of another type replaces the value and its type.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_P(PreferenceStoreContract, DeleteOneAndDeleteAll)
{
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    // Deleting a key that was never set must do nothing, and leave "b" alone.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 4);  // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST_P(PreferenceStoreContract, ReadGivesTheTypeAndTheTextForm)
{
    store->SetInt("i", -42);
    store->SetFloat("half", 0.5f);
    store->SetFloat("tenth", 0.1f);
    store->SetFloat("whole", 3.0f);
    store->SetFloat("huge", 1e20f);
    store->SetString("s", "two words");
    store->SetString("e", "");

    struct Case
    {
        const char* key;
        // No value here means the key is expected to be absent, which is different from "e", whose
        // text is present and empty.
        std::optional<std::string> text;
    };
    // Floats print in their shortest form that reads back as the same float.
    const Case cases[] = {{"i", "-42"},      {"half", "0.5"},    {"tenth", "0.1"}, {"whole", "3"},
                          {"huge", "1e+20"}, {"s", "two words"}, {"e", ""},        {"absent", std::nullopt}};
    for (const Case& c : cases) {
        auto value = store->Read(c.key);
        // Has to be an ASSERT: the next line reads c.text whenever a value was found, which is
        // only valid if both agree.
        ASSERT_EQ(value.has_value(), c.text.has_value()) << c.key;
        if (value) EXPECT_EQ(StoredValueText(*value), *c.text) << c.key;
    }
    EXPECT_TRUE(std::holds_alternative<int>(*store->Read("i")));
    EXPECT_TRUE(std::holds_alternative<float>(*store->Read("tenth")));
    // The text form "0.1" is for display; the variant itself must still hold the exact float.
    EXPECT_EQ(std::get<float>(*store->Read("tenth")), 0.1f);
    EXPECT_TRUE(std::holds_alternative<std::string>(*store->Read("e")));
}

namespace {

// Writes each commit it is told of as one line: "N: key=value key=- ..." (- for a deletion, a
// leading "clear" when every key went first), and "N refused" for a commit the file did not take.
struct CommitLog : StoreObserver
{
    std::vector<std::string> lines;
    // Counts the announcements made before a commit, to be compared with the number of finished
    // ones in lines.
    int writing = 0;
    void Writing(const StoreCommit&) override { ++writing; }
    void Done(const StoreCommit& commit, bool committed) override
    {
        std::string line = std::to_string(commit.number) + ":";
        if (commit.clearedFirst) line += " clear";
        // The pairs appear in the order the commit holds them. The expected lines below show this
        // to be key order, not the order of the calls.
        for (const auto& [key, value] : commit.changes)
            line += " " + key + "=" + (value ? StoredValueText(*value) : std::string("-"));
        if (!committed) line += " refused";
        lines.push_back(line);
    }
};

}  // namespace

TEST_P(PreferenceStoreContract, ABatchIsReadBackAtOnceAndCommittedAsOne)
{
    CommitLog log;
    store->SetObserver(&log);
    // Outside a batch each set is a commit of its own, so this line and the next make commits 1
    // and 2.
    store->SetInt("alone", 1);
    store->SetString("gone", "x");
    {
        PreferenceStore::Batch batch(*store);
        store->SetString("CID1 C6 T0", "FF0000 ");
        store->SetFloat("CID1 C6 T0POSX", 0.25f);
        store->DeleteKey("gone");
        {
            PreferenceStore::Batch inner(*store);  // nested: still the outer batch's commit
            store->SetInt("GameHearts", 4);
            store->SetInt("GameHearts", 3);  // the newest value of a key is the one committed
        }
        EXPECT_EQ(store->GetString("CID1 C6 T0"), "FF0000 ");
        EXPECT_EQ(store->GetInt("GameHearts"), 3);
        EXPECT_FALSE(store->HasKey("gone"));
        // Still the two commits made before the batch: the end of the inner batch must not have
        // written anything, while the reads above already see the new values.
        EXPECT_EQ(log.lines.size(), 2u) << "nothing is committed before the outermost batch ends";
    }
    // Leaving by an exception still runs the batch's destructor, and that commits what was set so
    // far; it does not roll back. The clear wipes out a=1, so commit 4 carries only the clear and
    // b=2.
    try {
        PreferenceStore::Batch batch(*store);
        store->SetInt("a", 1);
        store->DeleteAll();  // inside a batch: the clear and what follows are one commit
        store->SetInt("b", 2);
        throw std::runtime_error("the caller fails half-way");
    } catch (const std::runtime_error&) {
    }
    {
        PreferenceStore::Batch empty(*store);
    }  // commits nothing
    // The log is a local and dies before the fixture's store does, so the store must let go of it
    // first. The set that follows proves that nothing is reported any more.
    store->SetObserver(nullptr);
    store->SetInt("unobserved", 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "1: alone=1",
                             "2: gone=x",
                             "3: CID1 C6 T0=FF0000  CID1 C6 T0POSX=0.25 GameHearts=3 gone=-",
                             "4: clear b=2",
                         }));
    // One announcement for each finished commit, and none for the empty batch.
    EXPECT_EQ(log.writing, 4);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_P(PreferenceStoreContract, EntriesListEveryValueInKeyOrder)
{
    store->SetString("b", "two");
    store->SetInt("a", 1);
    store->SetFloat("c", 0.5f);
    store->SetInt("gone", 9);
    store->DeleteKey("gone");
    using Entries = std::map<std::string, StoredValue>;
    EXPECT_EQ(store->Entries(), (Entries{{"a", 1}, {"b", std::string("two")}, {"c", 0.5f}}));
    // From here on the changes are still pending, so Entries has to lay them over what is already
    // stored: "a" disappears and "B" shows up before anything is committed.
    PreferenceStore::Batch batch(*store);
    store->DeleteKey("a");
    store->SetInt("B", 2);  // byte order: capitals first
    EXPECT_EQ(store->Entries(), (Entries{{"B", 2}, {"b", std::string("two")}, {"c", 0.5f}}));
    store->DeleteAll();
    store->SetInt("z", 26);
    // A pending clear hides the stored rows and the earlier changes of the same batch, but not a
    // set that comes after it.
    EXPECT_EQ(store->Entries(), (Entries{{"z", 26}}));
}

// Runs each contract test once per store. The last argument turns the kind's name into the test
// suffix, for which gtest wants plain letters and digits. A further store joins the contract by
// adding its StoreKind here.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](const TempFolder&) {
                                                         return std::make_unique<MemoryPreferenceStore>();
                                                     }},
                                           StoreKind{"Sqlite",
                                                     [](const TempFolder& f) {
                                                         return std::make_unique<SqlitePreferenceStore>(
                                                             SqlitePreferenceStore::FileIn(f.path()));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, ValuesSurviveReopeningAndFolderIsCreated)
{
    TempFolder folder;
    // Neither "nested" nor "data" exists yet, so opening the store has to create both.
    auto file = folder / "nested/data/prefs.db";
    {
        SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.status().ok());
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("TotalStars", 42);
        store.SetFloat("zoom", 1.25f);
        store.SetString("Tutorial", "IsComplete");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    // The first store was closed by the end of its block, so these values can only have come from
    // the file.
    SqlitePreferenceStore again(file);
    EXPECT_TRUE(again.status().ok());
    EXPECT_EQ(again.GetInt("TotalStars"), 42);
    EXPECT_EQ(again.GetFloat("zoom"), 1.25f);
    EXPECT_EQ(again.GetString("Tutorial"), "IsComplete");
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST(SqlitePreferenceStore, ValuesSetBeforeTheProcessIsKilledAreKept)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    // Lets the child tell the parent that its sets have returned; killing it on a timer could
    // strike too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The parent opens its store only after the child is dead, because a SQLite connection must
    // not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqlitePreferenceStore store(file);
        // With no batch open, each set must have reached the file by the time it returns. A kill
        // loses the process's own memory but not what was handed to the system, so this covers a
        // crash of the game and not a power cut.
        for (int i = 0; i < 50; ++i) store.SetInt(std::string("k").append(std::to_string(i)), i);
        store.SetString("LastRefillTime", "-8585000000000000000");
        store.SetInt("GameHearts", 2);
        char done = 1;
        // _exit leaves at once, without running the parent's test code or exit handlers in the
        // child.
        if (write(ready[1], &done, 1) != 1) _exit(3);
        for (;;) pause();  // killed here, store still open, no destructor runs
    }
    // While the parent kept its own copy of the write end open, a child that died early would
    // leave the read below waiting forever. Closed, that read returns 0 and the test fails.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child to end makes sure its file locks are gone before the store is opened
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqlitePreferenceStore store(file);
    EXPECT_TRUE(store.status().ok());
    EXPECT_EQ(store.GetInt("GameHearts", 5), 2);
    EXPECT_EQ(store.GetString("LastRefillTime"), "-8585000000000000000");
    EXPECT_EQ(store.GetInt("k49", -1), 49);
}

TEST(SqlitePreferenceStore, AKillLeavesABatchWholeOrNotAtAll)
{
    // The six keys of a saved colouring, committed as one batch. The child is killed at each
    // point: before the batch, after some of its changes, after all of them but before it ends,
    // and after it ended. Before the end nothing of it may be in the file; after, all of it.
    const std::vector<std::string> keys = {"CID1 C6 T0",     "CID1 C6 T0MJ",   "CID1 C6 T0POSX",
                                           "CID1 C6 T0POSY", "CID1 C6 T0ROTZ", "CID1 C6 T0SL"};
    struct Case
    {
        // Counts the sets made before the kill. 0 dies ahead of the first one, and 6, the number
        // of keys, dies after the last with the batch still open.
        int changesBeforeKill;  // -1: after the batch ended
        bool newValues;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{5, false}, Case{6, false}, Case{-1, true}}) {
        SCOPED_TRACE("kill after " + std::to_string(c.changesBeforeKill) + " changes");
        TempFolder folder;
        auto file = SqlitePreferenceStore::FileIn(folder.path());
        {
            // Committed and closed before the fork, so the child inherits no connection. Having
            // "old" under each key means that a lost batch shows as the former values and not
            // merely as missing ones.
            SqlitePreferenceStore store(file);
            for (const auto& key : keys) store.SetString(key, "old");
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SqlitePreferenceStore store(file);
            {
                PreferenceStore::Batch batch(store);
                for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
                    // Fires for 0, 1 and 5 only. The index never reaches 6, so that case needs the
                    // check after the loop, and -1 matches neither.
                    if (i == c.changesBeforeKill) raise(SIGKILL);
                    store.SetString(keys[i], "new");
                }
                if (c.changesBeforeKill == static_cast<int>(keys.size())) raise(SIGKILL);
            }
            // Reached only when the batch has ended. It also keeps the child from running on into
            // the parent's checks below.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        SqlitePreferenceStore store(file);
        EXPECT_TRUE(store.status().ok());
        // Looking at all six keys is what shows a batch written in part: with a kill after 5
        // changes, five would read "new" and one "old".
        for (const auto& key : keys) EXPECT_EQ(store.GetString(key), c.newValues ? "new" : "old") << key;
    }
}

TEST(SqlitePreferenceStore, FileThatIsNotADatabaseIsKeptAsideAndReported)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    const std::string junk = "these are somebody's notes, not a database\n" + std::string(5000, 'x');
    WriteFile(file, junk);

    // Set up before the store, since the error is logged while the file is being opened.
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    EXPECT_FALSE(store.status().message.empty());
    ASSERT_FALSE(store.status().damagedFileKeptAt.empty());
    EXPECT_NE(store.status().damagedFileKeptAt.find("prefs.db.corrupt-"), std::string::npos);
    // The file is set aside byte for byte, so its owner loses nothing.
    EXPECT_EQ(ReadFile(store.status().damagedFileKeptAt), junk);
    ASSERT_EQ(log.Errors().size(), 1u);
    // The log has to name the place where the file was put, or nobody could find it again.
    EXPECT_NE(log.Errors()[0].find(store.status().damagedFileKeptAt), std::string::npos);

    EXPECT_FALSE(store.HasKey("anything"));
    store.SetInt("GameHearts", 4);
    EXPECT_EQ(store.GetInt("GameHearts"), 4);
    SqlitePreferenceStore again(file);  // the new file is a sound database
    EXPECT_TRUE(again.status().ok());
    EXPECT_EQ(again.GetInt("GameHearts"), 4);
}

TEST(SqlitePreferenceStore, DatabaseWithDamagedPagesIsKeptAside)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    {
        SqlitePreferenceStore store(file);
        // 400 values of 200 letters come to 80,000 bytes, well beyond the three pages that matter
        // below, so the damage falls on pages in use.
        for (int i = 0; i < 400; ++i)
            store.SetString(std::string("key").append(std::to_string(i)), std::string(200, 'a' + i % 26));
    }
    // Read only after the store is closed: SQLite then moves what is left in its log into the main
    // file, so these bytes are the whole database.
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 4096u * 4);
    // Page 1, with the file header and the table definitions, stays as it was. The file still
    // looks like a database, and only a look at its content can show the damage.
    for (std::size_t i = 4096 + 8; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(i * 7);  // pages 2 and 3
    WriteFile(file, bytes);

    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    EXPECT_EQ(ReadFile(store.status().damagedFileKeptAt), bytes);
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_FALSE(log.Errors().empty());
}

TEST(SqlitePreferenceStore, SomebodyElsesDatabaseIsKeptAsideUntouched)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    {
        // The second argument is SQL run on opening. It makes a table with the store's table name
        // but other columns, so finding "prefs" cannot be enough to accept a file.
        SqliteDatabase other(file,
                             "CREATE TABLE prefs (name TEXT, amount INTEGER); "
                             "INSERT INTO prefs VALUES ('theirs', 7)",
                             "other");
        ASSERT_TRUE(other.status().ok());
    }
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    EXPECT_FALSE(log.Errors().empty());
    store.SetInt("GameHearts", 5);
    EXPECT_EQ(store.GetInt("GameHearts"), 5);

    // Opened with no SQL of its own, so the table and row read here are those the other program
    // left.
    SqliteDatabase kept(store.status().damagedFileKeptAt, "", "kept");
    auto read = kept.Prepare("SELECT name, amount FROM prefs");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.ColumnText(0), "theirs");
    EXPECT_EQ(read.ColumnInt(1), 7);
}

TEST(SqlitePreferenceStore, ValuesThatDoNotFitTheirTypeReadAsTheDefaultAndAreDamageAtTheNextStart)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    {
        SqlitePreferenceStore store(file);
        store.SetInt("kept", 9);
        {
            // Written by hand (or by another program) while the game runs: nothing stops these rows.
            SqliteDatabase raw(file, "", "raw");
            // The columns are key, type tag and value. The type tag is what the store goes by, so
            // each bad row pairs a tag with a value that does not fit it.
            raw.Exec(
                "INSERT INTO prefs VALUES ('big', 'int', 4294967301), ('low', 'int', -2147483649),"
                " ('edge', 'int', 2147483647), ('textInt', 'int', '12'), ('realInt', 'int', 2.5),"
                " ('hugeFloat', 'float', 1e300), ('textFloat', 'float', 'x'), ('wholeFloat', 'float', 3),"
                " ('intString', 'string', 5)");
        }
        struct Case
        {
            const char* key;
            bool readable;
        };
        const Case cases[] = {{"big", false},       {"low", false},       {"edge", true},
                              {"textInt", false},   {"realInt", false},   {"hugeFloat", false},
                              {"textFloat", false}, {"wholeFloat", true}, {"intString", false}};
        for (const Case& c : cases) {
            // These rows were added after the store was opened, so a read has to look in the file
            // and not only at what it found at the start.
            EXPECT_EQ(store.Read(c.key).has_value(), c.readable) << c.key;
            // The row exists even though its value cannot be used, so HasKey and Read may
            // disagree.
            EXPECT_TRUE(store.HasKey(c.key)) << c.key;
        }
        // Narrowed, 4294967301 would read as 5 and -2147483649 as 2147483647.
        EXPECT_EQ(store.GetInt("big", -7), -7);
        EXPECT_EQ(store.GetInt("low", -7), -7);
        // 2147483647 is the largest int, so the range check must include its end.
        EXPECT_EQ(store.GetInt("edge", -7), INT32_MAX);
        EXPECT_EQ(store.GetInt("textInt", -7), -7);
        EXPECT_EQ(store.GetInt("realInt", -7), -7);
        // 1e300 is far above the largest float, about 3.4e38, and must give the default instead of
        // infinity.
        EXPECT_EQ(store.GetFloat("hugeFloat", -7), -7);
        EXPECT_EQ(store.GetFloat("textFloat", -7), -7);
        // A whole number under a float tag is accepted, since SQLite may hold 3.0 as the integer
        // 3.
        EXPECT_EQ(store.GetFloat("wholeFloat", -7), 3.0f);
        EXPECT_EQ(store.GetString("intString", "d"), "d");
        // Seven rows were unreadable; mending this one leaves the six that the next start reports.
        store.SetInt("big", 6);  // a set mends the row
        EXPECT_EQ(store.GetInt("big", -7), 6);
    }

    // At the next start the values nobody can read are damage: the file is set aside as it was
    // and the values that can be read go on in a new one.
    const std::string bytes = ReadFile(file);
    LogCapture log;
    SqlitePreferenceStore again(file);
    ASSERT_EQ(again.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    EXPECT_NE(again.status().message.find("6 stored values cannot be read"), std::string::npos)
        << again.status().message;
    EXPECT_EQ(ReadFile(again.status().damagedFileKeptAt), bytes);
    EXPECT_EQ(again.status().valuesKept, 4u);  // kept, big (mended), edge, wholeFloat
    EXPECT_EQ(again.GetInt("kept"), 9);
    EXPECT_EQ(again.GetInt("big"), 6);
    EXPECT_EQ(again.GetInt("edge"), INT32_MAX);
    // Unreadable rows are not copied to the new file, so the key that HasKey still found before is
    // now gone.
    EXPECT_FALSE(again.HasKey("textInt"));
    // One error covers the whole recovery, not one for each value.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(SqlitePreferenceStore, AStoreWhoseEveryValueIsUnreadableStartsAfreshAndSaysSo)
{
    // Swapped type tags and values of the wrong storage class, and nothing else.
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    {
        // Opening and closing the store is enough to create its table, so the rows below land in
        // the right layout and only their values are wrong.
        SqlitePreferenceStore create(file);
    }
    {
        SqliteDatabase raw(file, "", "raw");
        raw.Exec(
            "INSERT INTO prefs VALUES ('GameHearts', 'string', 3), ('CurrentLevel', 'float', '4'),"
            " ('Tutorial', 'int', 'IsComplete'), ('TotalStars', 'int', x'07')");
    }
    LogCapture log;
    SqlitePreferenceStore store(file);
    ASSERT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    // Having nothing to carry over still counts as a recovery, and the old file is kept all the
    // same.
    EXPECT_EQ(store.status().valuesKept, 0u);
    EXPECT_FALSE(store.status().damagedFileKeptAt.empty());
    EXPECT_TRUE(store.Entries().empty());
    SqlitePreferenceStore next(file);  // the new file is sound: the next start says nothing
    EXPECT_TRUE(next.status().ok());
}

TEST(SqlitePreferenceStore, ADatabaseLaidOutOtherwiseIsSetAsideWithoutAByteChanged)
{
    // Files of another program (in the rollback journal, so that opening one for this store's log
    // would rewrite its header): each is set aside exactly as it was.
    const std::pair<const char*, const char*> layouts[] = {
        {"other columns",
         "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('x', 7)"},
        {"no primary key",
         "CREATE TABLE prefs (key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES ('GameHearts', 'int', 2)"},
        {"a view",
         "CREATE TABLE t (key TEXT PRIMARY KEY, type TEXT, value); INSERT INTO t VALUES ('GameHearts', "
         "'int', 2);"
         "CREATE VIEW prefs AS SELECT key, type, value FROM t"},
        {"no table of the store", "CREATE TABLE scores (who TEXT, best INTEGER)"},
    };
    for (const auto& [what, sql] : layouts) {
        SCOPED_TRACE(what);
        TempFolder folder;
        auto file = SqlitePreferenceStore::FileIn(folder.path());
        {
            SqliteDatabase other(file, "", "other");
            // Done before the tables are made, so that the file stays in the rollback format whose
            // header the byte comparison guards.
            other.Exec("PRAGMA journal_mode=DELETE");
            other.Exec(sql);
        }
        // With no log file beside it, the main file holds the entire database and comparing that
        // one file is enough.
        ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal"));
        const std::string bytes = ReadFile(file);
        // In the SQLite file format this header byte is 1 for a rollback journal and 2 for a
        // write-ahead log, so a store that switched the mode before checking the layout would
        // change it.
        ASSERT_EQ(bytes[18], 1) << "a rollback-journal file";
        LogCapture log;
        SqlitePreferenceStore store(file);
        ASSERT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
        EXPECT_EQ(ReadFile(store.status().damagedFileKeptAt), bytes);
        // Setting the foreign file aside must leave a store that works, not one that only reports.
        store.SetInt("GameHearts", 5);
        EXPECT_EQ(store.GetInt("GameHearts"), 5);
    }
}

TEST(SqlitePreferenceStore, TableWithoutItsKeyIsKeptAsideAndRecovered)
{
    TempFolder folder;
    auto file = SqlitePreferenceStore::FileIn(folder.path());
    {
        // The right columns, but no primary key: an upsert cannot even be prepared here.
        SqliteDatabase other(file,
                             "CREATE TABLE prefs (key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                             "INSERT INTO prefs VALUES ('GameHearts', 'int', 2)",
                             "other");
        ASSERT_TRUE(other.status().ok());
    }
    LogCapture log;
    SqlitePreferenceStore store(file);
    EXPECT_EQ(store.status().kind, StoreStatus::Kind::RecoveredFromDamage);
    ASSERT_FALSE(store.status().damagedFileKeptAt.empty());
    EXPECT_TRUE(std::filesystem::exists(store.status().damagedFileKeptAt));
    EXPECT_FALSE(log.Errors().empty());
    store.SetInt("GameHearts", 5);
    EXPECT_EQ(store.GetInt("GameHearts"), 5);
    // A second opening finds the table made for the new file, so the recovery does not repeat at
    // each start.
    SqlitePreferenceStore again(file);
    EXPECT_TRUE(again.status().ok());
    EXPECT_EQ(again.GetInt("GameHearts"), 5);
}

TEST(SqlitePreferenceStore, UnusableLocationFallsBackToMemoryAndSaysSo)
{
    TempFolder folder;
    // A plain file stands where the store needs a folder, so neither the folder nor the database
    // can be created.
    auto blocker = folder / "not-a-folder";
    WriteFile(blocker, "plain file");
    LogCapture log;
    SqlitePreferenceStore store(blocker / "prefs.db");
    EXPECT_EQ(store.status().kind, StoreStatus::Kind::Unavailable);
    EXPECT_FALSE(log.Errors().empty());
    // The file in the way belongs to somebody else and must not be removed to make room.
    EXPECT_EQ(ReadFile(blocker), "plain file");
    EXPECT_FALSE(store.IsPersistent());  // the game must not tell the player it saved for good
    store.SetInt("x", 1);
    EXPECT_EQ(store.GetInt("x"), 1);
}

TEST(SqlitePreferenceStore, TheSameRowsDumpTheSameWhateverTheOrderTheyCameIn)
{
    TempFolder a, b;
    {
        SqlitePreferenceStore first(SqlitePreferenceStore::FileIn(a.path()));
        first.SetInt("GameHearts", 3);
        first.SetString("odd \"name\"", "x|y");
        first.SetFloat("zoom", 0.5f);
        SqlitePreferenceStore second(SqlitePreferenceStore::FileIn(b.path()));
        // Takes a detour through another value and a deletion, yet ends with the same three rows
        // as the first store.
        second.SetFloat("zoom", 2.0f);
        second.SetString("odd \"name\"", "x|y");
        second.DeleteKey("zoom");
        second.SetInt("GameHearts", 3);
        second.SetFloat("zoom", 0.5f);
    }
    const std::string dump = DumpDatabase(SqlitePreferenceStore::FileIn(a.path()));
    // One line per row, as table, key, type and value, sorted by key. Nothing is escaped, so the
    // bar inside "x|y" looks just like a separator; the dump is for comparing, not for reading
    // back.
    EXPECT_EQ(dump, "prefs: GameHearts|int|3\nprefs: odd \"name\"|string|x|y\nprefs: zoom|float|0.5\n");
    EXPECT_EQ(DumpDatabase(SqlitePreferenceStore::FileIn(b.path())), dump);
    // A missing file is an error, so a mistyped path cannot pass for an empty database.
    EXPECT_THROW(DumpDatabase(a / "missing.db"), SqliteError);
}

// What the game tells the player about a save follows whether the store still writes its file.
TEST(SqlitePreferenceStore, IsNotPersistentWhileItsFileTakesNoChanges)
{
    TempFolder folder;
    auto file = folder / "prefs.db";
    SqlitePreferenceStore store(file);
    store.SetInt("kept", 1);
    EXPECT_TRUE(store.IsPersistent());
    {
        // Somebody else takes the table away: the file takes no more changes.
        SqliteDatabase other(file, "", "other");
        // The store still has the file open and learns of the loss only when it next tries to
        // write.
        other.Exec("DROP TABLE prefs");
    }
    LogCapture log;
    store.SetString("later", "x");
    // The status changes in the course of the set that failed, so a caller has to ask after saving
    // and not only at the start.
    EXPECT_EQ(store.status().kind, StoreStatus::Kind::NotSaving);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetString("later"), "x");  // kept in memory meanwhile
}

TEST(MemoryPreferenceStore, CanStandInForAStoreInMemoryOnly)
{
    MemoryPreferenceStore store;
    // Claims to be persistent unless told otherwise, so that it can pass for a store with a file.
    EXPECT_TRUE(store.IsPersistent());
    store.SetPersistent(false);
    EXPECT_FALSE(store.IsPersistent());
    // The flag changes only what the store says of itself; values are kept as before.
    store.SetInt("a", 2);
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_FALSE(MemoryPreferenceStore(false).IsPersistent());
}
