// With the network unreachable the game plays a whole client: the notices say so, nothing waits
// forever, and the colouring and the score are kept on the device.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "game/Web/Social/WebClient.h"
#include "tests/game/online/OnlineSupport.h"

using namespace game;
using namespace gametest;

namespace {

// A loopback port nobody listens on: every request is refused at once, as with no network.
int ClosedPort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

}  // namespace

TEST(Offline, AWholeClientPlaysWithTheOfflineNoticeAndNothingWaitingForever)
{
    OnlineServices online(OnlineServices::Web::Real);
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(ClosedPort());
    GameHarness game(OnlineContent(nowhere), [&](ink::Runtime& rt) {
        online.Install(rt);
        rt.services().prefs->SetString("LoginMode", "Guest");
        rt.services().prefs->SetString("MyGuestID", "0f8fad5b-d9cb-469f-a165-70867728950e");
    });
    ScreenManager& sm = game.sm();
    GameManager& gm = game.gm();
    // The guest flow asked for the leaderboard and the probe asked for the network; both fail.
    ASSERT_TRUE(StepUntil(game, [&] { return sm.IsOffline && online.curl->inFlight() == 0; }));
    game.Step(2);
    EXPECT_TRUE(sm.LoadNotification->activeSelf());
    EXPECT_EQ(sm.LoadText->text, ScreenManager::kOfflineText);
    EXPECT_FALSE(sm.LoadProgress->gameObject().activeSelf());
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationAnimation"));
    for (auto& rank : sm.Ranks) EXPECT_FALSE(rank->gameObject().activeSelf());

    // A whole client: choose, place, colour every part, save, rate, report the score.
    game.OpenClient(1);
    ASSERT_TRUE(StepUntil(game, [&] { return online.curl->inFlight() == 0; }));  // colourings ask fails
    for (auto& slot : gm.OtherPlayersTattoo) EXPECT_FALSE(slot->gameObject().activeSelf());
    game.TapUI(gm.CMapper->MajorShades.at(static_cast<int>(gm.Levels.at(0).MyShade.at(0)))->gameObject());
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i)
        if (gm.CurrentTattooPartColorHandler[i]->IsColorable) game.TapPart(i);
    game.Advance(0.3f);
    gm.OnColorApplied();  // the last colour took effect after its tap's check
    EXPECT_TRUE(gm.IsColorComplete);
    gm.OnSave();
    EXPECT_EQ(sm.SaveText->text, "Saving...");
    game.Advance(1.5f);
    EXPECT_EQ(sm.SaveText->text, "Save Successful");
    game.Advance(0.5f);
    EXPECT_FALSE(sm.SaveNotification->activeSelf());
    const int stars = gm.RetrieveStarsForTattoo();
    EXPECT_GE(stars, 1);
    gm.DBManager->UpdateLeaderboard("", "", stars);
    game.Step(2);
    EXPECT_EQ(online.games->BestScore(GPGSIds::leaderboard_global_tattoo_artists), stars);
    EXPECT_FALSE(game.prefs().GetString(gm.ReturnResetTattooString()).empty());

    // Nothing is left waiting: the score report to the unreachable server fails like the rest
    // (the network's own moment, not a frame's), and no notice keeps cycling.
    EXPECT_TRUE(StepUntil(game, [&] { return online.curl->inFlight() == 0; }));
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationAnimation"));
    EXPECT_FALSE(sm.IsRoutineRunning("SaveNotificationAnimation"));
}

// A server that takes the request and never answers: the time-out ends the wait with the notice.
TEST(Offline, AServerThatNeverAnswersTimesOut)
{
    LoopbackGameServer server;
    server.SetReply("LeaderboardHandler", {200, "", {}, true});
    OnlineServices online(OnlineServices::Web::Real);
    GameHarness game(OnlineContent(server.base()), online.Setup());
    WebClient::myInstance->RequestOptions.timeout = std::chrono::milliseconds(300);
    ScreenManager& sm = game.sm();
    sm.OnGuestLogin();
    EXPECT_EQ(sm.LoadText->text, ScreenManager::kFetchingText);
    EXPECT_TRUE(sm.IsRoutineRunning("LoadNotificationAnimation"));
    ASSERT_TRUE(StepUntil(
        game, [&] { return sm.LoadText->text == ScreenManager::kOfflineText; }, 5));
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationAnimation"));
    EXPECT_FALSE(sm.IsOffline);  // the probe got its answer: only the leaderboard failed
}
