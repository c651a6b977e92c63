/*
 * Parses the ad settings text and works out how a given network and format should behave.
 * ApplyAdSettings splits the text into words, strips each word's scope and writes to a copy of the
 * settings, which replaces the caller's only if every word was understood. Scoped behaviour words
 * become patches in a map keyed by network name and format number, with -1 for no format, while
 * unscoped ones go into the defaults. Resolve later lays the matching patches over those defaults,
 * so precedence is settled on reading, not on parsing.
 */
#include "engine/ads/AdSettings.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace ink::ads {
namespace {

// Searches through FormatName, so the names accepted in settings text cannot drift from those
// printed. The match is exact, including case.
std::optional<AdFormat> FormatFromName(std::string_view name)
{
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        if (name == FormatName(f)) return f;
    return std::nullopt;
}

// Accepts a plain number from 0 to 3600, both included, and leaves `out` untouched on failure.
bool ParseSeconds(std::string_view text, float& out)
{
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing characters, as in "2s", where parsing stops at the s.
    // from_chars also reads "inf" and "nan", hence the isfinite test; empty text fails through
    // `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0 || v > 3600)
        return false;
    out = v;
    return true;
}

// The dot is left out because it separates network from format in a scope.
bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Runs of separators give no empty words: "a,, b" yields "a" and "b". The views point into `text`,
// which must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ',' || text[i] == ' ' || text[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ',' && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

// These strings are also the settings syntax, read back by FormatFromName, so renaming one changes
// what users must type.
const char* FormatName(AdFormat format)
{
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appopen";
    }
    return "unknown";
}

const char* ConsentStatusName(ConsentStatus status)
{
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

// Tests whether a field is set, not its value: a patch holding showFails = false does overwrite
// true. Where two patches set the same field, the one applied later wins.
void AdBehaviourPatch::ApplyTo(AdBehaviour& b) const
{
    if (fill) b.fill = *fill;
    if (loadDelay) b.loadDelay = *loadDelay;
    if (showFails) b.showFails = *showFails;
    if (initFails) b.initFails = *initFails;
    if (reward) b.reward = *reward;
    if (rewardLag) b.rewardLag = *rewardLag;
    if (videoLength) b.videoLength = *videoLength;
    if (skipAfter) b.skipAfter = *skipAfter;
}

AdBehaviourPatch& AdSettings::Override(const std::string& network, std::optional<AdFormat> format)
{
    // Creates an empty patch when there is none, which changes nothing until a field is set.
    return overrides[{network, format ? static_cast<int>(*format) : -1}];
}

// Goes from wide to narrow, so the order of differently scoped words in the text does not matter.
// The format's patch comes after the network's: with "primary:nofill rewarded:fill", a rewarded
// request on primary fills, while its other formats do not.
AdBehaviour AdSettings::Resolve(const std::string& network, std::optional<AdFormat> format) const
{
    AdBehaviour b = defaults;
    const int f = format ? static_cast<int>(*format) : -1;
    auto apply = [&](const std::string& n, int fmt) {
        // Uses find because operator[] would insert an entry, which a const method cannot do.
        if (auto it = overrides.find({n, fmt}); it != overrides.end()) it->second.ApplyTo(b);
    };
    apply(network, -1);
    if (f >= 0) {
        apply("", f);
        apply(network, f);
    }
    return b;
}

std::string ApplyAdSettings(std::string_view text, AdSettings& settings)
{
    // Every error return below drops this copy, so no half-applied text reaches the caller.
    AdSettings result = settings;
    for (std::string_view word : SplitWords(text)) {
        std::string scopeNetwork;
        std::optional<AdFormat> scopeFormat;
        bool scoped = false;
        if (auto colon = word.find(':'); colon != std::string_view::npos) {
            std::string_view scope = word.substr(0, colon);
            // From here on `word` has lost its scope, and the later error messages quote it that
            // way.
            word = word.substr(colon + 1);
            scoped = true;
            std::string_view netPart = scope, fmtPart;
            if (auto dot = scope.find('.'); dot != std::string_view::npos) {
                // "primary.rewarded" splits into network "primary" and format "rewarded". With
                // nothing before the dot the scope covers every network, just as a bare "rewarded"
                // does.
                netPart = scope.substr(0, dot);
                fmtPart = scope.substr(dot + 1);
                if (!(scopeFormat = FormatFromName(fmtPart)))
                    return "unknown ad format \"" + std::string(fmtPart) + "\" in \"" + std::string(scope) +
                           "\"";
            } else if (auto f = FormatFromName(scope)) {
                // A scope without a dot is tried as a format first, so a network called "banner"
                // cannot be named by "banner:" alone, though "banner.rewarded:" reaches it.
                scopeFormat = f;
                netPart = {};
            }
            for (char c : netPart)
                if (!IsNameChar(c)) return "bad network name \"" + std::string(netPart) + "\"";
            if (scope.empty() || (fmtPart.empty() && netPart.empty() && !scopeFormat))
                return "empty scope before \"" + std::string(word) + "\"";
            scopeNetwork = std::string(netPart);
        }
        std::string_view key = word, value;
        if (auto eq = word.find('='); eq != std::string_view::npos) {
            key = word.substr(0, eq);
            value = word.substr(eq + 1);
        }
        // Looks for the equals sign itself, since an empty value does not tell "fill" from
        // "fill=". A word of the wrong shape falls through to the unknown-setting error.
        auto wantValue = [&](bool wants) { return wants == (word.find('=') != std::string_view::npos); };
        // The settings that take no scope are handled before Override is called, so they never
        // create a patch.
        if (key == "ads" || key == "testads") {
            if (scoped) return "\"" + std::string(key) + "\" takes no scope";
            if (value != "on" && value != "off")
                return std::string(key) + " wants on or off, got \"" + std::string(value) + "\"";
            (key == "ads" ? result.app.useAds : result.app.useTestAds) = value == "on";
            continue;
        }
        if (key == "consent" || key == "scale") {
            if (scoped) return "\"" + std::string(key) + "\" takes no scope";
            if (key == "consent") {
                if (value == "none")
                    result.consent = ConsentMode::NotRequired;
                else if (value == "ask")
                    result.consent = ConsentMode::Ask;
                else if (value == "accept")
                    result.consent = ConsentMode::Accept;
                else if (value == "decline")
                    result.consent = ConsentMode::Decline;
                else if (value == "error")
                    result.consent = ConsentMode::Error;
                else
                    return "consent wants none, ask, accept, decline or error, got \"" + std::string(value) +
                           "\"";
            } else {
                float scale = 0;
                // Borrows the number check, then narrows its range from 3600 to 10.
                if (!ParseSeconds(value, scale) || scale > 10)
                    return "scale wants a number from 0 to 10, got \"" + std::string(value) + "\"";
                result.deviceScale = scale;
            }
            continue;
        }
        // May add a patch before the key is known to be valid; if it is not, the error return
        // discards it with the copy.
        AdBehaviourPatch& patch = result.Override(scopeNetwork, scopeFormat);
        if (key == "fill" && wantValue(false)) {
            patch.fill = Fill::Fill;
        } else if (key == "nofill" && wantValue(false)) {
            patch.fill = Fill::NoFill;
        } else if (key == "error" && wantValue(false)) {
            patch.fill = Fill::Error;
        } else if (key == "showfail" && wantValue(false)) {
            patch.showFails = true;
        } else if (key == "show" && wantValue(false)) {
            patch.showFails = false;
        } else if (key == "initfail" && wantValue(false)) {
            patch.initFails = true;
        } else if (key == "init" && wantValue(false)) {
            patch.initFails = false;
        } else if (key == "reward" && wantValue(true)) {
            if (value == "end")
                patch.reward = RewardOrder::RewardThenClose;
            else if (value == "close-first")
                patch.reward = RewardOrder::CloseThenReward;
            else if (value == "twice")
                patch.reward = RewardOrder::RewardTwice;
            else if (value == "never")
                patch.reward = RewardOrder::Never;
            else
                return "reward wants end, close-first, twice or never, got \"" + std::string(value) + "\"";
        } else if ((key == "delay" || key == "lag" || key == "length" || key == "skip") && wantValue(true)) {
            // The four timing keys share one check, and exactly one of the assignments below
            // applies.
            float seconds = 0;
            if (!ParseSeconds(value, seconds))
                return std::string(key) + " wants seconds from 0 to 3600, got \"" + std::string(value) + "\"";
            if (key == "delay") patch.loadDelay = seconds;
            if (key == "lag") patch.rewardLag = seconds;
            if (key == "length") patch.videoLength = seconds;
            if (key == "skip") patch.skipAfter = seconds;
        } else {
            return "unknown ad setting \"" + std::string(word) + "\"";
        }
        // An unscoped word changes the defaults, so a later scope starts from it.
        if (!scoped) {
            // The patch is only a carrier here: its set fields move into the defaults, where
            // Resolve starts, and the entry is then erased. `patch` refers to that entry, so
            // nothing may use it after the erase.
            patch.ApplyTo(result.defaults);
            result.overrides.erase({"", -1});
        }
    }
    // Reached only when every word was understood. Text without words ends here too and changes
    // nothing.
    settings = std::move(result);
    return {};
}

}  // namespace ink::ads
