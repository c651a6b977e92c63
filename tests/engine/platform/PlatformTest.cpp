/*
 * Checks the rules a platform object keeps for web addresses, identity settings and screenshots.
 * RecordingPlatform serves where a test must look back at what was handed in, while
 * DesktopPlatform writes real pictures into temporary folders. SaveScreenshot gives back a path
 * while the file may still be on its way to disk, so a test calls FinishWrites or destroys the
 * platform before it decodes anything. LogCapture is declared ahead of the calls whose errors a
 * test counts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;

TEST(Platform, OpensOnlyHttpAndHttpsAddresses)
{
    RecordingPlatform platform;
    LogCapture log;
    // The scheme matches in either case, and a port, fragment, query or user part does not rule an
    // address out.
    const char* accepted[] = {"http://play.example.com/store/apps/details?id=org.inkparlour.game",
                              "https://example.com", "HTTPS://Example.com:8443/a#b", "http://user@host/"};
    // Wrong schemes, a missing host after the slashes, a space, a line break, no scheme and no
    // text at all must each be enough for a refusal.
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "intent://x",
                             "market://details?id=x",
                             "http://",
                             "https:///path",
                             "http://host/with space",
                             "http://host/\nline",
                             "example.com",
                             "",
                             "ftp://example.com/"};
    for (const char* url : accepted) EXPECT_TRUE(platform.OpenUrl(url)) << url;
    for (const char* url : refused) EXPECT_FALSE(platform.OpenUrl(url)) << url;
    // Comparing the whole list also catches a refused address that was recorded, or an accepted
    // one that was rewritten, such as HTTPS turned to lower case.
    EXPECT_EQ(platform.opened(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.Errors().size(), std::size(refused));
}

TEST(Platform, IdentifierAndApiLevelComeFromTheSettings)
{
    DesktopPlatform defaults({}, [](const std::string&) { return true; });
    EXPECT_EQ(defaults.ApplicationId(), "org.inkparlour.game");
    EXPECT_EQ(defaults.ApiLevel(), 33);
    DesktopPlatform configured({.applicationId = "org.example.test", .apiLevel = 21, .screenshotFolder = {}},
                               [](const std::string&) { return true; });
    EXPECT_EQ(configured.ApplicationId(), "org.example.test");
    EXPECT_EQ(configured.ApiLevel(), 21);
    // The configured level must also come out by the class-and-field route, so the two ways of
    // asking agree.
    EXPECT_EQ(configured.ReadStaticInt("android.os.Build$VERSION", "SDK_INT"), 21);
    EXPECT_FALSE(configured.ReadStaticInt("android.os.Build", "TIME"));
}

namespace {

// Every byte starts at 255 and the loop sets only red, green and blue, so alpha stays opaque. A 4
// by 3 picture takes 48 bytes.
ink::PixelData Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    ink::PixelData px;
    px.width = w;
    px.height = h;
    px.rgba.resize(static_cast<std::size_t>(w) * h * 4, 255);
    for (std::size_t i = 0; i < px.rgba.size(); i += 4) {
        px.rgba[i] = r;
        px.rgba[i + 1] = g;
        px.rgba[i + 2] = b;
    }
    return px;
}

}  // namespace

TEST(Platform, ScreenshotsArePngsInTheFolderAndNeverOverwriteOneAnother)
{
    ink::testing::TempFolder folder;
    // Nothing here creates "shots", so the first save has to.
    DesktopPlatform platform({.screenshotFolder = folder.path() / "shots"}, {});
    auto first = platform.SaveScreenshot(Solid(4, 3, 200, 10, 20), "game-20260101-120000");
    auto second = platform.SaveScreenshot(Solid(4, 3, 0, 0, 255), "game-20260101-120000");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, (folder.path() / "shots" / "game-20260101-120000.png").string());
    EXPECT_EQ(*second, (folder.path() / "shots" / "game-20260101-120000-2.png").string());
    // The paths are known before the pictures are written; decoding without this wait could find
    // no file or half of one.
    platform.FinishWrites();
    PixelData back = DecodeImageFile(*first);
    EXPECT_EQ(back.width, 4);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba[0], 200);
    EXPECT_EQ(DecodeImageFile(*second).rgba[2], 255);  // the first file kept its own picture
}

TEST(Platform, AScreenshotNameCannotLeaveItsFolder)
{
    // Each byte outside letters, digits, '-' and '_' turns into one '-': "../../" gives six, and
    // the two UTF-8 bytes of the accented letter give two. An empty name becomes "shot".
    struct Case
    {
        const char* name;
        const char* stem;
    } cases[] = {
        {"../../etc/passwd", "------etc-passwd"},
        {"/abs/path", "-abs-path"},
        {"a b\\c:d", "a-b-c-d"},
        {"", "shot"},
        {"caf\xc3\xa9", "caf--"},
        {"ok_name-1", "ok_name-1"},
    };
    ink::testing::TempFolder folder;
    DesktopPlatform platform({.screenshotFolder = folder.path()}, {});
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFileStem(c.name), c.stem) << c.name;
        auto path = platform.SaveScreenshot(Solid(1, 1, 1, 2, 3), c.name);
        ASSERT_TRUE(path) << c.name;
        // The returned path is checked as well as the stem, so a save that skipped SafeFileStem
        // would fail here.
        EXPECT_EQ(std::filesystem::path(*path).parent_path(), folder.path()) << c.name;
    }
}

TEST(Platform, AScreenshotThatCannotBeKeptIsRefusedAndSaysWhy)
{
    ink::testing::TempFolder folder;
    LogCapture log;
    DesktopPlatform noFolder({}, {});
    EXPECT_FALSE(noFolder.SaveScreenshot(Solid(2, 2, 0, 0, 0), "x"));
    DesktopPlatform platform({.screenshotFolder = folder.path()}, {});
    EXPECT_FALSE(platform.SaveScreenshot(PixelData{}, "empty"));
    PixelData torn = Solid(2, 2, 0, 0, 0);
    // A 2 by 2 picture needs 16 bytes; with 15 the size no longer matches the data.
    torn.rgba.pop_back();
    EXPECT_FALSE(platform.SaveScreenshot(torn, "torn"));
    // A folder that cannot hold files (a file stands in its place) is said so at once.
    std::filesystem::create_directories(folder.path() / "other");
    {
        std::FILE* f = std::fopen((folder.path() / "other" / "shots").string().c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    DesktopPlatform blocked({.screenshotFolder = folder.path() / "other" / "shots"}, {});
    EXPECT_FALSE(blocked.SaveScreenshot(Solid(2, 2, 0, 0, 0), "x"));
    // One error for each refusal: no folder, empty picture, torn picture, blocked folder.
    EXPECT_EQ(log.Errors().size(), 4u);
    // Takes away what the test itself made, so the next check sees only what a refused save left
    // behind.
    std::filesystem::remove_all(folder.path() / "other");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Platform, ScreenshotsTakenBackToBackAreAllWrittenWholeByTheTimeThePlatformIsGone)
{
    // Written on a thread of their own: a burst is still kept in order, each with its own picture,
    // when the platform goes away straight after (as the game does when it quits).
    ink::testing::TempFolder folder;
    std::vector<std::string> paths;
    {
        DesktopPlatform platform({.screenshotFolder = folder.path()}, {});
        for (int i = 0; i < 6; ++i) {
            // Height and red differ in each round, from 200 and 0 up to 205 and 200, so a mixed-up
            // or reused picture shows.
            auto path = platform.SaveScreenshot(Solid(300, 200 + i, uint8_t(40 * i), 7, 9), "burst");
            ASSERT_TRUE(path);
            paths.push_back(*path);
        }
    }
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(paths[std::size_t(i)]);
        const PixelData back = DecodeImageFile(paths[std::size_t(i)]);
        EXPECT_EQ(back.width, 300);
        EXPECT_EQ(back.height, 200 + i);
        ASSERT_FALSE(back.rgba.empty());
        EXPECT_EQ(back.rgba[back.rgba.size() - 4], uint8_t(40 * i));  // the last pixel written too
    }
}

TEST(Platform, TheRecordingPlatformKeepsEveryScreenshotItIsGiven)
{
    RecordingPlatform platform;  // no folder: recorded, not written
    // False means no file was written; the picture must be recorded all the same.
    EXPECT_FALSE(platform.SaveScreenshot(Solid(3, 2, 9, 9, 9), "one"));
    ASSERT_EQ(platform.screenshots().size(), 1u);
    EXPECT_EQ(platform.screenshots()[0].name, "one");
    EXPECT_EQ(platform.screenshots()[0].width, 3);
    EXPECT_EQ(platform.screenshots()[0].rgba.size(), 3u * 2 * 4);
}
