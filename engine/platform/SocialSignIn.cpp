/*
 * Plays the part of a sign-in SDK by answering from its settings. Init and LogIn change the state
 * immediately and post only the callback, so IsLoggedIn can already be true before the answer
 * arrives. An empty callback still has the same effect on the state.
 */
#include "engine/platform/SocialSignIn.h"

#include "engine/core/Dispatcher.h"

namespace ink {

StandInSocialSignIn::StandInSocialSignIn(Dispatcher& dispatcher, Settings settings)
    : dispatcher_(dispatcher), settings_(std::move(settings))
{
}

void StandInSocialSignIn::Init(InitCallback done)
{
    initialized_ = settings_.initialises;
    if (done) dispatcher_.Post([done = std::move(done), ok = initialized_] { done(ok); });
}

void StandInSocialSignIn::LogIn(LogInCallback done)
{
    // Counted before the check, so attempts made without Init count too.
    ++logInRequests_;
    SocialSignInResult result;
    if (!initialized_) {
        result.outcome = SocialSignInResult::Outcome::Failed;
        result.error = "social sign-in was not initialised";
    } else {
        result.outcome = settings_.answer;
        if (result.outcome == SocialSignInResult::Outcome::SignedIn) {
            result.identity = settings_.identity;
            // Only a success touches the identity: a failed or cancelled attempt leaves an earlier
            // sign-in standing.
            identity_ = settings_.identity;
        } else if (result.outcome == SocialSignInResult::Outcome::Failed) {
            result.error = settings_.failure;
        }
    }
    // The answer is decided now, as an SDK's would be by the time its dialogue closes.
    if (done) dispatcher_.Post([done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace ink
