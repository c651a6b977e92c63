// The trace of a store's commits: it rebuilds the store, survives being cut anywhere, and refuses
// what is not a trace.
#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>

#include "engine/platform/PreferenceTrace.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;
using ink::testing::TempFolder;

namespace {

// Reads in binary because the tests cut the trace at byte positions and parse exactly what was
// written.
std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plays a mix of single changes, batches and a clear on a store traced into `trace`.
void PlayChanges(PreferenceStore& store)
{
    // Holds the characters a format of lines and words could trip over: a percent sign, tab,
    // newline, spaces, quotes, non-ASCII bytes and a zero byte. It serves as key and as value, so
    // both must be escaped.
    const std::string odd = std::string("100% a\tkey\nwith \"everything\" \xc3\xa9 ") + '\0' + "end";
    store.SetInt("GameHearts", 4);
    store.SetString("CID1 C6 T0", "FF0000 000000 ");
    store.SetString(odd, odd);
    store.SetString("empty", "");
    // Outside a batch a clear is a commit of its own and gets its own block.
    store.DeleteAll();
    store.SetFloat("tenth", 0.1f);
    {
        PreferenceStore::Batch batch(store);
        store.SetFloat("max", FLT_MAX);
        // Close to the smallest float above zero; with FLT_MAX it tests that the text form keeps
        // extreme values exactly.
        store.SetFloat("tiny", 1e-45f);
        store.SetFloat("minus zero", -0.0f);
        store.SetInt("min", INT32_MIN);
        store.SetString(odd, odd);
        store.SetString("gone", "x");
        // The key ends up as one deletion in the batch, not as a set followed by a deletion.
        store.DeleteKey("gone");
        store.DeleteKey("never there");
    }
    {
        PreferenceStore::Batch batch(store);
        store.SetString("tenth", "now a string");
        // The clear discards the string just set, so the block is a clear followed by one change.
        store.DeleteAll();
        store.SetInt("after the clear", 1);
    }
    store.SetInt("last", 9);
}

}  // namespace

TEST(PreferenceTrace, TheCommittedBlocksRebuildTheStore)
{
    TempFolder folder;
    SqlitePreferenceStore store(SqlitePreferenceStore::FileIn(folder.path()));
    {
        PreferenceTraceFile trace(folder / "trace.txt");
        store.SetObserver(&trace);
        PlayChanges(store);
        // Detached before the trace object goes out of scope; otherwise the store would keep a
        // pointer to a destroyed observer.
        store.SetObserver(nullptr);
    }
    const auto blocks = ParsePreferenceTrace(ReadFile(folder / "trace.txt"));
    ASSERT_EQ(blocks.size(), 9u);  // four single changes, a clear, one more, two batches, one more
    std::map<std::string, StoredValue> rebuilt;
    for (const auto& b : blocks) {
        EXPECT_EQ(b.outcome, TracedCommit::Outcome::Committed);
        // Replays the blocks in file order on an empty map, as later blocks overwrite or clear
        // what earlier ones set.
        ApplyCommit(rebuilt, b.commit);
    }
    EXPECT_EQ(rebuilt, store.Entries());
    // Five sets (max, tiny, minus zero, min and the odd key) and two deletions: "gone", and "never
    // there", which is recorded although the key did not exist.
    EXPECT_EQ(blocks[6].commit.changes.size(), 7u);  // the first batch, deletions included
    EXPECT_TRUE(blocks[7].commit.clearedFirst);
}

TEST(PreferenceTrace, ATraceCutAnywhereReadsAsTheWholeBlocksBeforeTheCut)
{
    TempFolder folder;
    SqlitePreferenceStore store(SqlitePreferenceStore::FileIn(folder.path()));
    {
        PreferenceTraceFile trace(folder / "trace.txt");
        store.SetObserver(&trace);
        PlayChanges(store);
        store.SetObserver(nullptr);
    }
    const std::string text = ReadFile(folder / "trace.txt");
    const auto whole = ParsePreferenceTrace(text);
    // The upper bound is included, so the cuts run from an empty text to the whole one.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        std::vector<TracedCommit> read;
        ASSERT_NO_THROW(read = ParsePreferenceTrace(text.substr(0, cut)));
        ASSERT_LE(read.size(), whole.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].commit.number, whole[i].commit.number);
            // A block whose changes are incomplete must be left out, not returned with fewer
            // changes.
            EXPECT_EQ(read[i].commit.changes, whole[i].commit.changes) << "a block read in part";
            EXPECT_EQ(read[i].commit.clearedFirst, whole[i].commit.clearedFirst);
            // A cut can affect just the last block returned, which may lack its end line; those
            // before it must read as committed.
            if (i + 1 < read.size()) EXPECT_EQ(read[i].outcome, TracedCommit::Outcome::Committed);
        }
    }
    // A block with no end is one the game died committing; the next run's blocks follow it.
    const auto killed =
        ParsePreferenceTrace("begin 4 1\nset a int 1\nbegin 1 1\nset b int 2\nend 1 committed\n");
    // The number drops from 4 to 1 because a new run counts afresh, so a begin line after an
    // unfinished block is accepted, not refused.
    ASSERT_EQ(killed.size(), 2u);
    EXPECT_EQ(killed[0].outcome, TracedCommit::Outcome::InFlight);
    EXPECT_EQ(killed[1].outcome, TracedCommit::Outcome::Committed);
}

TEST(PreferenceTrace, WhatIsNotATraceIsRefusedWithItsLine)
{
    struct Case
    {
        const char* text;
        // The text after the common prefix "preference trace ", which is added in the comparison
        // below.
        const char* message;
    };
    const Case cases[] = {
        {"set a int 1\n", "line 1: \"set\" outside a block"},
        {"begin 1 1\nset a int x\n", "line 2: \"x\" is not a number"},
        {"begin 1 1\nset a int 99999999999\n", "line 2: \"99999999999\" is not a number"},
        {"begin 1 1\nset a double 1\n", "line 2: a type is int, float or string"},
        {"begin 1 1\nset a string %4\n", "line 2: a % that is not followed by two hex digits"},
        {"begin 1 1\nset a int 1\nend 2 committed\n", "line 3: the end of another block"},
        {"begin 1 2\nset a int 1\nend 1 committed\n", "line 3: the block has fewer lines than it says"},
        {"begin 1 1\nset a int 1\nset b int 2\n", "line 3: more lines than the block says"},
        {"begin 1 2\nset a int 1\nset a int 2\n", "line 3: a key changed twice"},
        {"begin 1 1\nset a int 1\nend 1 maybe\n", "line 3: an end is committed or refused"},
        {"begin 1 1\nupdate a\n", "line 2: unknown line \"update\""},
        {"begin 1\n", "line 1: expected 3 words"},
        {"\n", "line 1: an empty line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParsePreferenceTrace(c.text);
            // Reached when the parser returns normally; without it, a wrongly accepted text would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const PreferenceTraceError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("preference trace ") + c.message);
        }
    }
    // The folder does not exist, so the constructor must throw at once and not leave a trace that
    // silently records nothing.
    EXPECT_THROW(PreferenceTraceFile(std::filesystem::path("/nonexistent/folder/trace.txt")),
                 PreferenceTraceError);
}
