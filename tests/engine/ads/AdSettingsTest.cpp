#include <gtest/gtest.h>

#include "engine/ads/AdSettings.h"

using namespace ink::ads;

TEST(AdSettings, WordsSetTheBehaviourOfTheirScope)
{
    AdSettings s;
    ASSERT_EQ(ApplyAdSettings("delay=2, vendor:nofill rewarded:error primary.rewarded:fill "
                              "primary.rewarded:reward=close-first primary:lag=0.25 showfail",
                              s),
              "");
    struct Row
    {
        const char* network;
        std::optional<AdFormat> format;
        Fill fill;
        RewardOrder reward;
        float lag;
    };
    const Row rows[] = {
        {"primary", AdFormat::Interstitial, Fill::Fill, RewardOrder::RewardThenClose, 0.25f},
        {"primary", AdFormat::Rewarded, Fill::Fill, RewardOrder::CloseThenReward, 0.25f},
        {"vendor", AdFormat::Interstitial, Fill::NoFill, RewardOrder::RewardThenClose, 0},
        {"vendor", AdFormat::Rewarded, Fill::Error, RewardOrder::RewardThenClose, 0},  // format beats network
        {"reserve", std::nullopt, Fill::Fill, RewardOrder::RewardThenClose, 0},
        {"reserve", AdFormat::Rewarded, Fill::Error, RewardOrder::RewardThenClose, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.network) + " " + (r.format ? FormatName(*r.format) : "any"));
        AdBehaviour b = s.Resolve(r.network, r.format);
        EXPECT_EQ(b.fill, r.fill);
        EXPECT_EQ(b.reward, r.reward);
        EXPECT_FLOAT_EQ(b.rewardLag, r.lag);
        EXPECT_FLOAT_EQ(b.loadDelay, 2);
        EXPECT_TRUE(b.showFails);  // unscoped: every network, also after the scoped words
    }

    ASSERT_EQ(ApplyAdSettings("consent=ask scale=2.625 length=1.5 skip=0 initfail", s), "");
    EXPECT_EQ(s.consent, ConsentMode::Ask);
    EXPECT_FLOAT_EQ(s.deviceScale, 2.625f);
    AdBehaviour b = s.Resolve("vendor", AdFormat::Banner);
    EXPECT_FLOAT_EQ(b.videoLength, 1.5f);
    EXPECT_FLOAT_EQ(b.skipAfter, 0);
    EXPECT_TRUE(b.initFails);

    // The game's own configuration is left alone until a word says otherwise.
    EXPECT_FALSE(s.app.useAds);
    EXPECT_FALSE(s.app.useTestAds);
    ASSERT_EQ(ApplyAdSettings("testads=off", s), "");
    EXPECT_FALSE(s.app.useAds);
    EXPECT_EQ(s.app.useTestAds, false);
    ASSERT_EQ(ApplyAdSettings("ads=off testads=on", s), "");
    EXPECT_EQ(s.app.useAds, false);
    EXPECT_EQ(s.app.useTestAds, true);
}

TEST(AdSettings, AWordNotUnderstoodIsNamedAndChangesNothing)
{
    const std::pair<const char*, const char*> bad[] = {
        {"nofil", "unknown ad setting \"nofil\""},
        {"delay=-1", "delay wants seconds"},
        {"delay=soon", "delay wants seconds"},
        {"delay", "unknown ad setting \"delay\""},
        {"nofill=1", "unknown ad setting \"nofill=1\""},
        {"reward=sometimes", "reward wants end, close-first, twice or never"},
        {"consent=maybe", "consent wants none, ask, accept, decline or error"},
        {"vendor:consent=ask", "\"consent\" takes no scope"},
        {"primary.video:nofill", "unknown ad format \"video\""},
        {":nofill", "empty scope"},
        {"bad/name:nofill", "bad network name"},
        {"scale=99", "scale wants a number from 0 to 10"},
        {"ads=no", "ads wants on or off"},
        {"testads", "testads wants on or off"},
        {"primary:ads=off", "\"ads\" takes no scope"},
    };
    for (auto [text, why] : bad) {
        SCOPED_TRACE(text);
        AdSettings s;
        s.defaults.loadDelay = 0.75f;
        std::string error = ApplyAdSettings(std::string("fill,") + text, s);
        EXPECT_NE(error.find(why), std::string::npos) << error;
        EXPECT_FLOAT_EQ(s.defaults.loadDelay, 0.75f);
        EXPECT_TRUE(s.overrides.empty());
        EXPECT_FALSE(s.app.useAds);
    }
}
