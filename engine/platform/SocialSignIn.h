#pragma once
// The social network sign-in: the player signs in with an account of a social network and the
// game learns the account's user id and display name. Answers come on the main thread, through
// the dispatcher, never inside the call.
//
// There is no social network SDK on the desktop: StandInSocialSignIn answers as configured. It
// signs in the configured test identity, fails with the configured reason, or reports that the
// player cancelled. Its default is to fail, saying that the device has no social sign-in.
#include <functional>
#include <optional>
#include <string>

namespace ink {

class Dispatcher;

struct SocialIdentity
{
    std::string userId;  // the network's user id (digits)
    std::string name;    // display name
};

struct SocialSignInResult
{
    enum class Outcome { SignedIn, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    SocialIdentity identity;  // when SignedIn
    std::string error;        // why, when Failed
};

class SocialSignIn
{
  public:
    using InitCallback = std::function<void(bool initialised)>;
    using LogInCallback = std::function<void(const SocialSignInResult&)>;

    virtual ~SocialSignIn() = default;
    // Starts the SDK; the callback says whether it is ready. Calling again answers again.
    virtual void Init(InitCallback done) = 0;
    virtual bool IsInitialized() const = 0;
    // Asks the player to sign in (the SDK's own dialogue on a phone). One answer per call.
    // Without Init first the answer is a failure.
    virtual void LogIn(LogInCallback done) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The signed-in identity; empty when nobody is signed in.
    virtual std::optional<SocialIdentity> CurrentIdentity() const = 0;
};

class StandInSocialSignIn : public SocialSignIn
{
  public:
    struct Settings
    {
        bool initialises = true;
        SocialSignInResult::Outcome answer = SocialSignInResult::Outcome::Failed;
        SocialIdentity identity;  // signed in when answer is SignedIn
        std::string failure = "social sign-in is not available on this device";
    };

    explicit StandInSocialSignIn(Dispatcher& dispatcher) : StandInSocialSignIn(dispatcher, Settings{}) {}
    StandInSocialSignIn(Dispatcher& dispatcher, Settings settings);

    void Init(InitCallback done) override;
    bool IsInitialized() const override { return initialized_; }
    void LogIn(LogInCallback done) override;
    void LogOut() override { identity_.reset(); }
    bool IsLoggedIn() const override { return identity_.has_value(); }
    std::optional<SocialIdentity> CurrentIdentity() const override { return identity_; }

    // Changes what later calls answer.
    void Configure(Settings settings) { settings_ = std::move(settings); }
    int logInRequests() const { return logInRequests_; }

  private:
    Dispatcher& dispatcher_;
    Settings settings_;
    bool initialized_ = false;
    std::optional<SocialIdentity> identity_;
    int logInRequests_ = 0;
};

}  // namespace ink
