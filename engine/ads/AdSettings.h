#pragma once
// How the simulated ad networks behave: whether requests fill, how long they take, whether showing
// fails, the order of a rewarded video's callbacks, and the consent form's answer. Set in code by
// tests, or from text (the desktop's --ads option and the INK_ADS environment setting):
//
//   nofill                        no request fills
//   delay=2,consent=ask           answers take 2 s; the consent form asks the player
//   vendor:nofill                 only the network named "vendor" has nothing
//   rewarded:error                rewarded loads fail with an error, on every network
//   primary.rewarded:reward=close-first
//
// Words (comma or space separated; among words of the same scope the later wins, and a scoped
// word wins over an unscoped one):
//   fill | nofill | error         requests fill / find no ad / fail with an error
//   delay=SECONDS                 time from a request (load, initialisation) to its answer
//   showfail | show               showing fails / works
//   initfail | init               initialisation fails / works
//   reward=end|close-first|twice|never
//                                 a watched rewarded video reports its reward at the end (before
//                                 the close), after the close, twice, or not at all
//   lag=SECONDS                   with close-first: time from the close to the reward
//   length=SECONDS                a rewarded video's countdown to its reward
//   skip=SECONDS                  an interstitial's or app-open ad's countdown to its close button
//   consent=none|ask|accept|decline|error
//                                 no form needed / the form asks the player / already answered
//                                 yes / already answered no / the consent update fails
//   scale=NUMBER                  the device scale the networks report (0: unknown)
//   ads=on|off                    the game's own ad configuration, as a build would set it:
//   testads=on|off                ads at all, and test ads rather than the account's ad units
// A scope before a colon limits its word to one network, one format, or both ("NETWORK.FORMAT:");
// consent, scale, ads and testads take no scope.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/AdNetwork.h"

namespace ink::ads {

enum class Fill { Fill, NoFill, Error };
enum class RewardOrder { RewardThenClose, CloseThenReward, RewardTwice, Never };
enum class ConsentMode { NotRequired, Ask, Accept, Decline, Error };

struct AdBehaviour
{
    Fill fill = Fill::Fill;
    float loadDelay = 0;
    bool showFails = false;
    bool initFails = false;
    RewardOrder reward = RewardOrder::RewardThenClose;
    float rewardLag = 0;
    float videoLength = 5;
    float skipAfter = 2;
};

// The fields one scope changes; the others come from wider scopes.
struct AdBehaviourPatch
{
    std::optional<Fill> fill;
    std::optional<float> loadDelay;
    std::optional<bool> showFails;
    std::optional<bool> initFails;
    std::optional<RewardOrder> reward;
    std::optional<float> rewardLag;
    std::optional<float> videoLength;
    std::optional<float> skipAfter;
    void ApplyTo(AdBehaviour& b) const;
};

struct AdSettings
{
    AdBehaviour defaults;
    // What the platform says of the game's own ad configuration; unset leaves the game's as it is.
    AppAdConfig app;
    ConsentMode consent = ConsentMode::NotRequired;
    float deviceScale = 0;
    // Callbacks are released at frame boundaries and each frame waits for them to have run:
    // deterministic (tests, headless runs). Off, they run whenever the network thread gets to them.
    bool lockstep = false;

    // The patch for a network (empty: every network) and a format (none: every format).
    AdBehaviourPatch& Override(const std::string& network, std::optional<AdFormat> format = std::nullopt);
    // Defaults, then the network's patch, the format's, and the network-and-format one.
    AdBehaviour Resolve(const std::string& network, std::optional<AdFormat> format) const;

    std::map<std::pair<std::string, int>, AdBehaviourPatch> overrides;  // format -1: every format
};

// Applies the words of `text` to `settings`. Returns an empty string, or what is wrong (the first
// word not understood); on an error `settings` is left as it was.
std::string ApplyAdSettings(std::string_view text, AdSettings& settings);

}  // namespace ink::ads
