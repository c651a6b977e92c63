// The form reader, the field checks, secrets, the rate limiter and the command line.
#include <gtest/gtest.h>

#include "server/src/Fields.h"
#include "server/src/FormReader.h"
#include "server/src/Options.h"
#include "server/src/RateLimiter.h"
#include "server/src/Secrets.h"

using namespace inkserver;

TEST(FormReader, ReadsFieldsInOrderDecoded)
{
    std::string why;
    // A plus sign stands for a space and %21 for "!". An escaped plus, %2B, must stay a plus:
    // "1%2B2" gives "1+2", not "1 2".
    auto form = Form::Parse("command=ScoreHandler&name=Ana+Maria%21&empty=&id=1%2B2", FormLimits{}, &why);
    ASSERT_TRUE(form) << why;
    ASSERT_EQ(form->fields().size(), 4u);
    EXPECT_EQ(form->fields()[0], (Form::Field{"command", "ScoreHandler"}));
    EXPECT_EQ(*form->Get("name"), "Ana Maria!");
    EXPECT_EQ(*form->Get("empty"), "");
    EXPECT_EQ(*form->Get("id"), "1+2");
    // A missing field differs from one sent empty: Get returns nothing here, but an empty string
    // for "empty" above.
    EXPECT_FALSE(form->Get("missing"));
    EXPECT_TRUE(Form::Parse("", FormLimits{}, &why)->fields().empty());
}

TEST(FormReader, RefusesMalformedForms)
{
    // Small limits let short bodies reach them.
    FormLimits limits;
    limits.maxBodyBytes = 64;
    limits.maxFields = 3;
    // Each body breaks one rule. "a=" with 70 letters is 72 bytes, over the 64 allowed, while the
    // 40-letter name makes only 42 bytes and so is refused for the name's length. In "a=1&" the
    // last "&" opens another field, which is empty and has no "=".
    const struct
    {
        std::string body, reason;
    } cases[] = {
        {"a=1&b", "without \"=\""},
        {"a=%4", "bad %-escape"},
        {"a=%", "bad %-escape"},
        {"a=%zz", "bad %-escape"},
        {"=1", "without a name"},
        {"a=1&", "without \"=\""},
        {"a=1&a=2", "given twice"},
        {"a=1&b=2&c=3&d=4", "more than 3 fields"},
        {"a=" + std::string(70, 'x'), "larger than 64"},
        {std::string(40, 'n') + "=1", "name that is too long"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(Form::Parse(c.body, limits, &why)) << c.body;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.body << " -> " << why;
    }
}

TEST(Fields, AcceptOnlyTheGamesForms)
{
    EXPECT_TRUE(IsPlayerId("1099"));
    EXPECT_TRUE(IsPlayerId("0f8fad5b-d9cb-469f-a165-70867728950e"));
    // The near misses matter most: the second UUID lacks its last digit, and the long number has
    // 33 digits.
    for (const char* bad : {"", "12a", "0f8fad5b-d9cb-469f-a165-70867728950", "1' OR '1'='1", "../etc/passwd",
                            "123456789012345678901234567890123"})
        EXPECT_FALSE(IsPlayerId(bad)) << bad;

    EXPECT_TRUE(IsDisplayName("Marisol"));
    EXPECT_TRUE(IsDisplayName("Zoë 🌹"));
    EXPECT_TRUE(IsDisplayName("Robert'); DROP TABLE players;--"));  // stored as text, never SQL
    // Refused in turn: an empty name, 65 bytes, a control character, a broken UTF-8 sequence (C3
    // needs a continuation byte and 28 is none), and U+202E, which reverses the direction of text.
    // The last literal is split because "b" would otherwise be read as part of the hex escape.
    for (const std::string& bad :
         {std::string(), std::string(65, 'a'), std::string("tab\there"), std::string("\xC3\x28"),
          std::string("a\xE2\x80\xAE"
                      "b")})
        EXPECT_FALSE(IsDisplayName(bad)) << bad;

    // Every colour is six hex digits followed by exactly one space, the last one included. That is
    // why "FF0000" without its space is refused below.
    EXPECT_TRUE(IsColourList("FF0000 000000 "));
    EXPECT_TRUE(IsColourList("abcdef "));
    for (const std::string& bad : {std::string(), std::string("FF0000"), std::string("FF0000  "),
                                   std::string("GG0000 "), std::string("FF0000 00000 ")})
        EXPECT_FALSE(IsColourList(bad)) << bad;
    std::string huge;
    while (huge.size() <= kMaxColourListBytes) huge += "FF0000 ";
    // Each entry in this list is well formed, so only its total size can get it refused.
    EXPECT_FALSE(IsColourList(huge));

    // The accepted range runs from C1 to C10 and from T0 to T3, without leading zeros and with a
    // single space between the parts.
    for (const char* good : {"C1 T0", "C10 T3"}) EXPECT_TRUE(IsTattooKey(good)) << good;
    for (const char* bad : {"C0 T0", "C11 T0", "C1 T4", "C01 T0", "C1T0", "C1  T0", "C1 T0 "})
        EXPECT_FALSE(IsTattooKey(bad)) << bad;
    for (const char* good : {"CID1", "CID20"}) EXPECT_TRUE(IsClientCode(good)) << good;
    for (const char* bad : {"CID", "CID0", "CID01", "CID100", "cid1", "FS"})
        EXPECT_FALSE(IsClientCode(bad)) << bad;

    // Stars are whole numbers from 0 to 60 in plain digits. Signs, spaces, leading zeros and
    // exponents are refused, not converted.
    EXPECT_EQ(ParseStars("0"), 0);
    EXPECT_EQ(ParseStars("60"), 60);
    for (const char* bad : {"", "-1", "61", "3.5", "abc", " 3", "003", "1e1"})
        EXPECT_FALSE(ParseStars(bad)) << bad;
}

TEST(Secrets, AreRandomAndMatchOnlyThemselves)
{
    const std::string a = NewSecret(), b = NewSecret();
    EXPECT_TRUE(IsSecretForm(a));
    EXPECT_NE(a, b);
    const std::string digest = SecretDigest(a);
    EXPECT_EQ(digest.size(), 32u);
    EXPECT_TRUE(SecretMatches(a, digest));
    EXPECT_FALSE(SecretMatches(b, digest));
    EXPECT_FALSE(SecretMatches("", digest));
    // An empty digest must match no secret at all.
    EXPECT_FALSE(SecretMatches(a, ""));
    std::string upper = a;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    // A secret that happens to hold no lower-case letter equals its upper-case copy, so the
    // comparison is made only when the two differ.
    if (upper != a) EXPECT_FALSE(SecretMatches(upper, digest));
}

TEST(RateLimiter, AllowsABurstThenTheRate)
{
    using namespace std::chrono_literals;
    // Two requests a second, a burst of three, and at most 64 keys. The time is passed in, so the
    // test moves the clock without sleeping.
    RateLimiter limit(2, 3, 64);
    const auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limit.Allow("a", t0));
    EXPECT_FALSE(limit.Allow("a", t0));
    EXPECT_TRUE(limit.Allow("b", t0));  // each key has its own bucket
    // Half a second at two a second gives back one request. It is used here, so the next call at
    // the same moment is refused.
    EXPECT_TRUE(limit.Allow("a", t0 + 500ms));
    EXPECT_FALSE(limit.Allow("a", t0 + 500ms));
    // A flood of new keys cannot grow the table past its cap.
    for (int i = 0; i < 10000; ++i) limit.Allow("k" + std::to_string(i), t0);
    EXPECT_LE(limit.keys(), 64u);
    EXPECT_TRUE(RateLimiter(0, 1).Allow("x"));  // off
}

TEST(ServerOptions, ReadsAndRefuses)
{
    std::string why;
    // Port 0 is valid and asks for a free port. The database value keeps its spaces and its own
    // equals signs, and a player rate of 0 is accepted.
    auto o = ParseOptions({"--port", "0", "--db", "postgres:host=/tmp dbname=ink", "--max-rise", "6", "--log",
                           "errors", "--player-rate", "0"},
                          why);
    ASSERT_TRUE(o) << why;
    EXPECT_EQ(o->port, 0);
    EXPECT_EQ(o->database, "postgres:host=/tmp dbname=ink");
    EXPECT_EQ(o->service.maxRise, 6);
    EXPECT_EQ(o->service.playerRate, 0);
    // Each list holds one mistake: a port above 65535, an option without its value, an unknown
    // engine, log level or option, a bare word, no threads, and a rise that is no number.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--port", "70000"},
                                                                                     {"--port"},
                                                                                     {"--db", "mysql:x"},
                                                                                     {"--log", "all"},
                                                                                     {"--bogus", "1"},
                                                                                     {"x"},
                                                                                     {"--threads", "0"},
                                                                                     {"--max-rise", "abc"}})
        EXPECT_FALSE(ParseOptions(bad, why)) << bad[0];
}
