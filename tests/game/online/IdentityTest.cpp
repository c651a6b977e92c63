// The player's identity: the guest identity made once and kept, a stored social identity restored
// with its picture, the Facebook button that only closes the overlay, and the profile line.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Web/Social/WebText.h"
#include "tests/game/online/OnlineSupport.h"

using namespace game;
using namespace gametest;
using Outcome = ink::SocialSignInResult::Outcome;

namespace {

// Starts the game on scripted online services and compares what it stored, what its managers hold,
// what it sent and what it shows. Anything the first start has to find is written to the prefs in
// the setup function, before the game runs. Restart then begins a new run on the same prefs, which
// tells an identity that was kept from one held only in memory. Guest and social identities share
// the LoginMode pref but have their own id prefs. The profile line is different: it reads its
// prefs when it is shown, so they can be set on a running game.
constexpr const char* kBase = "https://game.test";

// Counts exact matches in everything recorded so far, so an event sent twice gives 2.
int EventCount(GameHarness& game, const std::string& name)
{
    const auto names = game.analytics().Names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Keeps the order of sending and any repeats, so a request made twice can be noticed.
std::vector<std::string> SentUrls(const OnlineServices& online)
{
    std::vector<std::string> urls;
    for (const auto& r : online.scripted->sent()) urls.push_back(r.url);
    return urls;
}

}  // namespace

TEST(GuestIdentity, IsMadeOnceKeptAcrossRestartsAndIsARandomVersion4Uuid)
{
    // Declared before the game it is installed in, and so destroyed after it.
    OnlineServices online;
    GameHarness game(OnlineContent(kBase), online.Setup());
    ScreenManager& sm = game.sm();
    // A first start has no identity: the login overlay is over the title.
    EXPECT_EQ(game.prefs().GetString("LoginMode"), "");
    EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::TitleScreen);
    // Being seen needs the parents active too, hence activeInHierarchy here; for a hidden overlay
    // its own flag being off is enough.
    EXPECT_TRUE(sm.LoginScreen->activeInHierarchy());

    game.TapUI(Child(*sm.LoginScreen, "Card/GuestButton"));
    const std::string id = game.prefs().GetString("MyGuestID");
    EXPECT_TRUE(IsGuestIdentity(id)) << id;
    EXPECT_EQ(game.prefs().GetString("LoginMode"), "Guest");
    EXPECT_EQ(GameManager::LoginMode, "Guest");
    // The one id has to agree in the prefs, which outlive the run, and in the manager, which the
    // running game uses.
    EXPECT_EQ(game.gm().FBManager->GUESTID, id);
    EXPECT_FALSE(sm.LoginScreen->activeSelf());
    EXPECT_EQ(EventCount(game, "GuestLogin"), 1);
    // The leaderboard is asked for with the new identity.
    ASSERT_FALSE(online.scripted->sent().empty());
    // The leaderboard request has to be the last one sent, so a guest login that sent something
    // after it would fail here.
    const auto& ask = online.scripted->sent().back();
    EXPECT_EQ(ask.url, std::string(kBase) + "/_Tattoo/DatabaseManager.php");
    EXPECT_EQ(ask.form, (ink::WebFields{{"command", "LeaderboardHandler"}, {"id", id}}));

    // Every later start goes straight into the guest flow with the same identity.
    for (int run = 0; run < 2; ++run) {
        game.Restart();
        EXPECT_EQ(game.prefs().GetString("MyGuestID"), id);
        EXPECT_EQ(game.gm().FBManager->GUESTID, id);
        EXPECT_FALSE(game.sm().LoginScreen->activeSelf());
        EXPECT_TRUE(game.sm().LoadNotification->activeSelf());
        // With an id already stored, the guest login takes it up again and does not make a new
        // one.
        game.sm().OnGuestLogin();  // the guest button again
        EXPECT_EQ(game.prefs().GetString("MyGuestID"), id);
    }

    // Identities are random: another player gets another one.
    OnlineServices other;
    // Two sets of services start with the same defaults, so the second player is given a different
    // clock before the game is built.
    other.clock = ink::ManualClock(ink::DateTime::Utc(2025, 1, 1), 99);
    GameHarness second(OnlineContent(kBase), other.Setup());
    second.sm().OnGuestLogin();
    const std::string otherId = second.prefs().GetString("MyGuestID");
    EXPECT_TRUE(IsGuestIdentity(otherId));
    EXPECT_NE(otherId, id);
}

// The identity comes after the screen controller has opened its screen: a start on the client
// list never puts the title's leaderboard panel or the login overlay over it.
TEST(GuestIdentity, AStartOnTheClientListShowsNoneOfTheTitlesPanels)
{
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "a guest" : "no identity");
        OnlineServices online;
        GameHarness game(OnlineContent(kBase), [&](ink::Runtime& rt) {
            online.Install(rt);
            // The prefs go in during setup because the start itself picks the screen and restores
            // the identity; after the harness is built it would be too late for this run.
            rt.services().prefs->SetString("LoadClient", "True");
            if (guest) {
                rt.services().prefs->SetString("LoginMode", "Guest");
                // A fixed id shows that the start restores what is stored, since a newly made one
                // would not match it.
                rt.services().prefs->SetString("MyGuestID", "0f8fad5b-d9cb-469f-a165-70867728950e");
            }
        });
        EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ClienteleScreen);
        EXPECT_EQ(game.gm().FBManager->GUESTID, guest ? "0f8fad5b-d9cb-469f-a165-70867728950e" : "");
        EXPECT_FALSE(game.sm().Leaderboard->activeSelf());
        EXPECT_FALSE(game.sm().LoginScreen->activeSelf());
    }
}

// A stored social identity hides the overlay and loads its picture; an id of another form never
// goes into an address.
TEST(SocialIdentity, StoredIdentityIsRestoredAndOnlyAWellFormedIdIsAskedForItsPicture)
{
    struct Case
    {
        const char* storedId;
        bool asked;
    };
    // Only digits are accepted, and 33 of them are too many. The id becomes part of the address,
    // so "1234567890" is asked for as "/1234567890/picture", while a slash, a question mark or a
    // space would change which address that is.
    const Case cases[] = {
        {"1234567890", true}, {"", false},      {"../../admin", false},
        {"123?x=1", false},   {"12 34", false}, {"123456789012345678901234567890123", false},  // 33 digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedId);
        OnlineServices online;
        GameHarness game(OnlineContent(kBase), [&](ink::Runtime& rt) {
            online.Install(rt);
            // The lambda is called on the spot to build one answer. It is registered for the
            // well-formed id's address alone.
            online.scripted->Respond(std::string(kBase) + "/1234567890/picture", [] {
                ink::WebResponse r;
                r.status = 200;
                // Two by two pixels of four bytes make the 16 bytes. The width of 2 is how the
                // picture is recognised below.
                r.image = ink::WebImage{2, 2, std::vector<std::uint8_t>(16, 255)};
                return r;
            }());
            rt.services().prefs->SetString("LoginMode", "Facebook");
            rt.services().prefs->SetString("MyFBID", c.storedId);
            // The control character is dropped when the name is restored, which leaves "Ana Ink".
            // The escape ends at the space, as a space is no hex digit.
            rt.services().prefs->SetString("MyName", "Ana\x07 Ink");
        });
        game.sm().LoginScreen->SetActive(true);
        game.Restart();  // the overlay was visible; the stored identity hides it at start
        // Gives the picture's answer frames in which to arrive and be put on the image.
        game.Step(2);
        FacebookManager& fb = *game.gm().FBManager;
        EXPECT_FALSE(game.sm().LoginScreen->activeSelf());
        // The id is restored just as it was stored, even when it is malformed; it is only kept out
        // of the requests.
        EXPECT_EQ(fb.FBID, c.storedId);
        EXPECT_EQ(fb.NAME, "Ana Ink");
        std::vector<std::string> pictures;
        // The ending is 8 characters long. Without the size check, a shorter address would make
        // the subtraction wrap round and substr throw.
        for (const auto& url : SentUrls(online))
            if (url.size() > 8 && url.substr(url.size() - 8) == "/picture") pictures.push_back(url);
        // Comparing whole lists also fails if the picture is asked for twice.
        EXPECT_EQ(pictures, c.asked
                                ? std::vector<std::string>{std::string(kBase) + "/" + c.storedId + "/picture"}
                                : std::vector<std::string>{});
        // The texture may be null when no picture was loaded, so it is tested before its width is
        // read.
        EXPECT_EQ(fb.DownloadImage->sprite.texture && fb.DownloadImage->sprite.texture->width() == 2,
                  c.asked);
        // The title's leaderboard is asked for with the same id, when it is one.
        const ink::WebFields leaderboard{{"command", "LeaderboardHandler"}, {"id", c.storedId}};
        const auto& sent = online.scripted->sent();
        // Looks through all the requests, so the order of the picture and the leaderboard does not
        // matter.
        EXPECT_EQ(std::any_of(sent.begin(), sent.end(), [&](const auto& r) { return r.form == leaderboard; }),
                  c.asked);
    }
}

TEST(SocialIdentity, TheFacebookButtonClosesTheOverlayAndStoresNoIdentity)
{
    // Whatever a sign-in would answer, the button asks nothing of it: the overlay closes, no
    // identity is stored, nothing says it failed, and the next start asks again.
    for (const Outcome answer : {Outcome::SignedIn, Outcome::Failed}) {
        OnlineServices online;
        online.returningGuest = false;
        online.social = {.answer = answer, .identity = {"10150000000001", "Ada"}};
        GameHarness game(OnlineContent(kBase), online.Setup());
        ScreenManager& sm = game.sm();
        ASSERT_TRUE(sm.LoginScreen->activeInHierarchy());
        ink::LogCapture log;
        game.TapUI(Child(*sm.LoginScreen, "Card/FacebookButton"));
        game.Step(2);
        EXPECT_FALSE(sm.LoginScreen->activeSelf());
        for (const char* key : {"LoginMode", "MyFBID", "MyName"})
            EXPECT_FALSE(game.prefs().HasKey(key)) << key;
        EXPECT_FALSE(game.gm().toastObject->activeSelf());
        EXPECT_FALSE(log.Contains("Facebook login failed"));
        EXPECT_EQ(EventCount(game, "FacebookLogin"), 0);
        EXPECT_TRUE(game.gm().FBManager->FBID.empty());
        game.Restart();
        EXPECT_TRUE(game.sm().LoginScreen->activeInHierarchy());
    }
}

TEST(ProfileLine, ShowsTheNameOrGuestAndTheTotalAndReportsTheAllStarAchievement)
{
    struct Case
    {
        const char* name;
        int total;
        const char* shownName;
        const char* shownTotal;
        bool allStar;
    };
    // Only the control characters go: escape and delete are dropped, but the printable "[31m"
    // after the escape stays. The last name has 43 characters and is cut to 21 plus three dots.
    // Totals of 59 and 60 stand on either side of the all-star limit.
    const Case cases[] = {
        {"", 0, "GUEST", "0/60", false},
        {"Ana", 17, "Ana", "17/60", false},
        {"\x1b[31mRed\x7f", 60, "[31mRed", "60/60", true},
        {"A very long name that does not fit the line", 59, "A very long name that...", "59/60", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownName);
        OnlineServices online;
        GameHarness game(OnlineContent(kBase), online.Setup());
        game.prefs().SetString("MyName", c.name);
        game.prefs().SetInt("TotalStars", c.total);
        // Two calls tell a report made on each showing from one made once in a run, and check that
        // the texts stay right when filled in again.
        for (int entry = 0; entry < 2; ++entry) game.sm().ShowProfileStats();
        EXPECT_EQ(game.sm().PlayerName->text, c.shownName);
        EXPECT_EQ(game.sm().TotalStars->text, c.shownTotal);
        // Each entry into a mode reports it again.
        EXPECT_EQ(std::count(game.gm().AchM->ReportedAchievements.begin(),
                             game.gm().AchM->ReportedAchievements.end(),
                             std::string(GPGSIds::achievement_all_star_tattoo_artist)),
                  c.allStar ? 2 : 0);
    }
}
