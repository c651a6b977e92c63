// The picture album: pictures kept newest first with their labels, at most `limit` of them, one per
// key; everything survives reopening; what a kill can leave (a temporary file, a picture no entry
// names) is cleared when it opens; an index edited by hand cannot name a file outside the folder;
// a damaged picture reads as nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/PictureAlbum.h"
#include "tests/engine/platform/TempFolder.h"

namespace fs = std::filesystem;
using ink::PictureAlbum;

namespace {

// Fills all four bytes of each pixel with the shade. A uniform picture keeps its value when
// shrunk, so one byte is enough to tell which picture was loaded. The cast comes first so that the
// multiplication is done in size_t and not in int.
ink::PixelData Solid(int w, int h, uint8_t shade)
{
    return {w, h, std::vector<uint8_t>(std::size_t(w) * h * 4, shade)};
}

std::vector<std::string> Labels(const PictureAlbum& album)
{
    std::vector<std::string> out;
    for (const auto& e : album.Entries()) out.push_back(e.label);
    return out;
}

// Binary mode stops newlines from being translated. The temporary stream closes at the end of the
// statement, so the file is complete on return.
void Write(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(PictureAlbum, KeepsPicturesNewestFirstWithinItsLimitAndOnePerKey)
{
    ink::testing::TempFolder data;
    const fs::path folder = data / "gallery";
    {
        // A 40x80 picture has to be halved to fit these bounds, which gives exactly 20x40.
        PictureAlbum album({.folder = folder, .limit = 3, .maxWidth = 20, .maxHeight = 40});
        EXPECT_TRUE(album.Entries().empty());
        EXPECT_FALSE(fs::exists(folder)) << "made with the first picture only";
        // An empty key never replaces anything: "first", "third" and "fifth" all have one and
        // count as separate pictures.
        album.Add(Solid(40, 80, 10), "", "first", 100);
        album.Add(Solid(40, 80, 20), "FS C1 T0", "rose", 200);
        album.Add(Solid(40, 80, 30), "", "third", 300);
        EXPECT_EQ(Labels(album), (std::vector<std::string>{"third", "rose", "first"})) << "at once";
        // Replacing also moves the picture to the front, giving "rose again", "third", "first".
        // The next Add makes four, one over the limit, so "first" goes.
        album.Add(Solid(40, 80, 40), "FS C1 T0", "rose again", 400);  // replaces "rose"
        album.Add(Solid(40, 80, 50), "", "fifth", 500);               // drops the oldest
        // Entries change at once, but files are written later. The checks on written, sizes and
        // the folder's contents hold only after this call.
        album.FinishWrites();
        EXPECT_EQ(Labels(album), (std::vector<std::string>{"fifth", "rose again", "third"}));
        const auto newest = album.Entries().front();
        EXPECT_TRUE(newest.written);
        EXPECT_EQ(newest.width, 20) << "shrunk to fit";
        EXPECT_EQ(newest.height, 40);
        EXPECT_EQ(newest.bytes, fs::file_size(album.PathOf(newest.id)));
        EXPECT_EQ(album.BytesUsed(), newest.bytes + album.Entries()[1].bytes + album.Entries()[2].bytes);
        std::size_t pictures = 0;
        for (const auto& f : fs::directory_iterator(folder)) pictures += f.path().extension() == ".png";
        EXPECT_EQ(pictures, 3u) << "the replaced and the dropped pictures' files are gone";
        EXPECT_EQ(album.Load(newest.id)->rgba[0], 50);
    }
    PictureAlbum reopened({.folder = folder, .limit = 3});
    EXPECT_EQ(Labels(reopened), (std::vector<std::string>{"fifth", "rose again", "third"}));
    EXPECT_EQ(reopened.Entries()[1].key, "FS C1 T0");
    EXPECT_EQ(reopened.Entries()[1].keptAt, 400);
    ASSERT_TRUE(reopened.Remove(reopened.Entries()[1].id));
    EXPECT_FALSE(reopened.Remove("work-999"));
    reopened.FinishWrites();
    // Opens the folder once more to show that the removal reached the index on disk and not just
    // the list in memory.
    EXPECT_EQ(PictureAlbum({.folder = folder}).Entries().size(), 2u);
}

TEST(PictureAlbum, WhatAKillLeavesIsClearedAndNoEntryLacksItsFile)
{
    ink::testing::TempFolder data;
    const fs::path folder = data / "gallery";
    std::string kept;
    {
        PictureAlbum album({.folder = folder});
        kept = album.Add(Solid(4, 4, 1), "", "kept", 1);
        album.FinishWrites();
    }
    // A kill mid-write leaves a temporary file; one just after the rename, a picture no entry names;
    // one during the index's replacement, a temporary index.
    Write(folder / "work-7.png.tmp", "half a png");
    Write(folder / "work-8.png", "a whole png nobody names");
    Write(folder / "index.json.tmp", "{\"works\": [");
    Write(folder / "notes.txt", "not the album's");
    PictureAlbum album({.folder = folder});
    ASSERT_EQ(album.Entries().size(), 1u);
    EXPECT_EQ(album.Entries()[0].id, kept);
    EXPECT_FALSE(fs::exists(folder / "work-7.png.tmp"));
    EXPECT_FALSE(fs::exists(folder / "work-8.png"));
    EXPECT_FALSE(fs::exists(folder / "index.json.tmp"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "only the album's own leftovers go";
    // The next picture never takes a name a leftover had.
    const std::string next = album.Add(Solid(4, 4, 2), "", "next", 2);
    // Numbering continues above the highest number found in the folder, leftovers included:
    // work-8.png was there at opening, so the next is 9 even though that file has been deleted.
    EXPECT_EQ(next, "work-9");
}

TEST(PictureAlbum, AHandEditedIndexCannotReachOutsideAndADamagedPictureReadsAsNothing)
{
    ink::testing::TempFolder data;
    const fs::path folder = data / "gallery";
    fs::create_directories(folder);
    Write(data / "secret.png", "outside");
    // An id becomes a file name, so "../secret" would lead to secret.png beside the folder. That
    // entry is dropped, while the damaged and the missing picture stay listed, in the index's
    // order and not sorted by their kept times, and simply load as nothing.
    Write(
        folder / "index.json",
        R"({"works": [{"id": "../secret", "key": "", "label": "escape", "kept": 1, "bytes": 7, "width": 1, "height": 1},
                        {"id": "work-2", "key": "", "label": "damaged", "kept": 2, "bytes": 9, "width": 1, "height": 1},
                        {"id": "work-3", "key": "", "label": "missing", "kept": 3, "bytes": 9, "width": 1, "height": 1}]})");
    Write(folder / "work-2.png", "not a png");
    {
        PictureAlbum album({.folder = folder});
        EXPECT_EQ(Labels(album), (std::vector<std::string>{"damaged", "missing"}));
        EXPECT_FALSE(album.Load("work-2").has_value());
        EXPECT_FALSE(album.Load("work-3").has_value());
        EXPECT_FALSE(album.Load("../secret").has_value());
        EXPECT_TRUE(album.PathOf("../secret").empty());
    }
    // Opening deletes pictures that no entry names, so dropping the bad entry must not delete the
    // file it pointed to.
    EXPECT_TRUE(fs::exists(data / "secret.png"));

    // An index that is not JSON at all: set aside, the album starts empty and says why.
    Write(folder / "index.json", "{\"works\": [ {");
    PictureAlbum album({.folder = folder});
    EXPECT_TRUE(album.Entries().empty());
    EXPECT_FALSE(album.openProblem().empty());
    // The unreadable index is kept under another name, so its contents are not lost when the album
    // starts afresh.
    EXPECT_TRUE(fs::exists(folder / "index.json.damaged"));
}

TEST(PictureAlbum, InMemoryWithoutAFolder)
{
    PictureAlbum album({});
    const std::string id = album.Add(Solid(4, 4, 9), "", "memory", 1);
    // An empty picture is refused, which shows as an empty id.
    EXPECT_TRUE(album.Add({}, "", "empty", 2).empty());
    album.FinishWrites();
    EXPECT_EQ(album.Load(id)->rgba[0], 9);
    EXPECT_TRUE(album.PathOf(id).empty());
    bool called = false;
    // The callback writes to a local, so FinishWrites has to run it before the test ends. It sets
    // true only if a picture really came back.
    album.LoadLater(id, [&](std::optional<ink::PixelData> p) { called = p.has_value(); });
    album.FinishWrites();
    EXPECT_TRUE(called);
}

TEST(PictureAlbum, LabelsOfAnyCharactersReadBackAfterReopening)
{
    ink::testing::TempFolder data;
    const fs::path folder = data / "gallery";
    // Quotes, a backslash, a tab, a newline, a control character and a non-ASCII letter:
    // characters that JSON must escape, or carry through as UTF-8.
    const std::string labels[] = {"Zoë \"the rose\" O'Neil", "back\\slash\ttab\nline", "bell\x07"};
    {
        // The limit leaves room for all four pictures, so none is dropped. They share the same
        // time, 100, so their order can only come from the order of adding.
        PictureAlbum album({.folder = folder, .limit = 5});
        for (const std::string& label : labels) album.Add(Solid(4, 4, 10), "", label, 100);
        // 0xff can't occur in UTF-8. It must be replaced on writing, or the index could fail to
        // parse and cost the other labels too.
        album.Add(Solid(4, 4, 10), "", "stray \xff byte", 100);
        album.FinishWrites();
    }
    PictureAlbum reopened({.folder = folder, .limit = 5});
    ASSERT_EQ(reopened.Entries().size(), 4u) << "the index read back whole, not set aside as damaged";
    EXPECT_EQ(reopened.Entries()[0].label, "stray \xef\xbf\xbd byte") << "a stray byte written as U+FFFD";
    // Newest first puts the stray label at 0 and reverses the rest: labels[0] is entry 3,
    // labels[2] is entry 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reopened.Entries()[std::size_t(3 - i)].label, labels[i]);
    EXPECT_FALSE(fs::exists(folder / "index.json.damaged"));
}
