// Sharing a file: only a regular file the game wrote inside its share folder reaches the system's
// handler, as a file:// address with every unusual character escaped; anything else is refused,
// and the ordinary address opener still refuses file addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Image.h"
#include "engine/platform/Platform.h"
#include "tests/engine/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "png";
}

}  // namespace

TEST(ShareFile, OnlyAFileInsideTheShareFolderIsHandedOn)
{
    ink::testing::TempFolder root;
    const fs::path data = root / "data", beside = root / "data2";
    Touch(data / "gallery" / "work-1.png");
    Touch(data / "my picture #1.png");
    Touch(beside / "secret.png");
    Touch(root / "outside.png");
    fs::create_symlink(root / "outside.png", data / "link.png");
    fs::create_directories(data / "folder.png");

    struct Case
    {
        fs::path path;
        std::string mime;
        bool shared;
    };
    const Case cases[] = {
        {data / "gallery" / "work-1.png", "image/png", true},
        {data / "my picture #1.png", "image/png", true},
        {data / "gallery" / ".." / ".." / "outside.png", "image/png", false},  // climbs out
        {beside / "secret.png", "image/png", false},                           // a folder beside it
        {data / "link.png", "image/png", false},                               // a link out
        {root / "outside.png", "image/png", false},
        {data / "missing.png", "image/png", false},
        {data / "folder.png", "image/png", false},  // not a file
        {data, "image/png", false},                 // the folder itself
        {data / "gallery" / "work-1.png", "image", false},
        {data / "gallery" / "work-1.png", "image/png; x=\"y\"", false},
        {data / "gallery" / "work-1.png", "", false},
    };
    ink::RecordingPlatform platform({.shareFolder = data});
    std::size_t handed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " as " + c.mime);
        EXPECT_EQ(platform.ShareFile(c.path.string(), c.mime), c.shared);
        handed += c.shared;
        ASSERT_EQ(platform.shared().size(), handed);
    }
    const std::string canonical = fs::canonical(data).generic_string();
    EXPECT_EQ(platform.shared()[0].url, "file://" + canonical + "/gallery/work-1.png");
    EXPECT_EQ(platform.shared()[0].mimeType, "image/png");
    EXPECT_EQ(platform.shared()[1].url, "file://" + canonical + "/my%20picture%20%231.png");

    // No share folder: nothing is shared at all. And opening stays for http(s) only.
    ink::RecordingPlatform none;
    EXPECT_FALSE(none.ShareFile((data / "gallery" / "work-1.png").string(), "image/png"));
    EXPECT_FALSE(platform.OpenUrl("file://" + canonical + "/gallery/work-1.png"));
    EXPECT_TRUE(platform.opened().empty());
}

TEST(ShareFile, AScreenshotStillBeingWrittenIsSharedOnceWrittenAndNothingThatIsNoLongerAFile)
{
    ink::testing::TempFolder data;
    ink::RecordingPlatform platform({.screenshotFolder = data.path(), .shareFolder = data.path()});
    ink::PixelData picture{8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)};
    const std::optional<std::string> path = platform.SaveScreenshot(picture, "share");
    ASSERT_TRUE(path);
    EXPECT_TRUE(platform.ShareFile(*path, "image/png"));
    platform.FinishWrites();
    ASSERT_EQ(platform.shared().size(), 1u);
    EXPECT_EQ(ink::DecodeImageFile(*path).width, 8) << "handed on whole";

    // What is no longer a regular file by the time it is shared is not handed on.
    const std::optional<std::string> broken = platform.SaveScreenshot(picture, "broken");
    ASSERT_TRUE(broken);
    fs::remove(*broken);
    fs::create_directory(*broken);  // the writer cannot write over a folder
    platform.ShareFile(*broken, "image/png");
    platform.FinishWrites();
    EXPECT_EQ(platform.shared().size(), 1u);
}
