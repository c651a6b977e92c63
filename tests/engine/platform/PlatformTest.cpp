#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace ink;

TEST(Platform, OpensOnlyHttpAndHttpsAddresses)
{
    RecordingPlatform platform;
    LogCapture log;
    const char* accepted[] = {"http://play.example.com/store/apps/details?id=org.inkparlour.game",
                              "https://example.com", "HTTPS://Example.com:8443/a#b", "http://user@host/"};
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
    EXPECT_EQ(platform.opened(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.Errors().size(), std::size(refused));
}

TEST(Platform, IdentifierAndApiLevelComeFromTheSettings)
{
    DesktopPlatform defaults({}, [](const std::string&) { return true; });
    EXPECT_EQ(defaults.ApplicationId(), "org.inkparlour.game");
    EXPECT_EQ(defaults.ApiLevel(), 33);
    DesktopPlatform configured({.applicationId = "org.example.test", .apiLevel = 21},
                               [](const std::string&) { return true; });
    EXPECT_EQ(configured.ApplicationId(), "org.example.test");
    EXPECT_EQ(configured.ApiLevel(), 21);
    EXPECT_EQ(configured.ReadStaticInt("android.os.Build$VERSION", "SDK_INT"), 21);
    EXPECT_FALSE(configured.ReadStaticInt("android.os.Build", "TIME"));
}
