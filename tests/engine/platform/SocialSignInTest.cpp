#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSets.h"

using namespace ink;
using Outcome = SocialSignInResult::Outcome;

namespace {

// Collects what the log-in callback delivers; the count tells a missing answer from a repeated
// one.
struct Answer
{
    int calls = 0;
    SocialSignInResult result;
};

}  // namespace

// The stand-in answers each log-in as configured, on the next frame and never inside the call.
TEST(SocialSignIn, StandInAnswersAsConfiguredOnTheNextFrame)
{
    struct Case
    {
        const char* name;
        bool initialises;
        Outcome answer;
        Outcome expected;
        bool loggedIn;
    };
    const Case cases[] = {
        {"signs in", true, Outcome::SignedIn, Outcome::SignedIn, true},
        {"fails", true, Outcome::Failed, Outcome::Failed, false},
        {"cancelled", true, Outcome::Cancelled, Outcome::Cancelled, false},
        {"not initialised", false, Outcome::SignedIn, Outcome::Failed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt;
        TestServices services(rt);
        SocialSignIn& social = *rt.services().socialSignIn;
        services.socialSignIn.Configure(
            {.initialises = c.initialises, .answer = c.answer, .identity = {"1234567890", "Test Player"}});
        int initAnswers = 0;
        // Starts as the opposite of the expected value, so the check after the step passes only if
        // the callback wrote it.
        bool initialised = !c.initialises;
        social.Init([&](bool ok) {
            ++initAnswers;
            initialised = ok;
        });
        // LogIn is called before Init has answered. In the last row it still gets a reply, Failed
        // instead of the configured SignedIn.
        Answer answer;
        social.LogIn([&](const SocialSignInResult& r) {
            ++answer.calls;
            answer.result = r;
        });
        EXPECT_EQ(answer.calls, 0);
        EXPECT_EQ(initAnswers, 0);
        rt.Step(1.0f / 60);
        EXPECT_EQ(initAnswers, 1);
        EXPECT_EQ(initialised, c.initialises);
        ASSERT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.result.outcome, c.expected);
        EXPECT_EQ(social.IsLoggedIn(), c.loggedIn);
        if (c.expected == Outcome::SignedIn) {
            EXPECT_EQ(answer.result.identity.userId, "1234567890");
            EXPECT_EQ(social.CurrentIdentity()->name, "Test Player");
        } else {
            EXPECT_FALSE(social.CurrentIdentity().has_value());
        }
        // Failed alone carries an error text; a cancelled log-in leaves it empty, as a successful
        // one does.
        EXPECT_EQ(c.expected == Outcome::Failed, !answer.result.error.empty());
        // This also runs for rows that never logged in, so LogOut has to accept that state.
        social.LogOut();
        EXPECT_FALSE(social.IsLoggedIn());
    }
}

TEST(SocialSignIn, DesktopDefaultFailsWithAReason)
{
    Runtime rt;
    StandInSocialSignIn social(rt.dispatcher());
    social.Init({});
    SocialSignInResult result;
    social.LogIn([&](const SocialSignInResult& r) { result = r; });
    rt.Step(1.0f / 60);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_NE(result.error.find("not available"), std::string::npos);
}
