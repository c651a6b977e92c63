/*
 * Checks a JSON reader meant for input that is not under the game's control. Text is parsed into a
 * JsonValue, which is indexed step by step and then read as text, a whole number, a number or a
 * truth value. Malformed text fails in Parse with a byte position, while a wrong index, member or
 * kind fails on access with the path that led there. Both arrive as a JsonError.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"

using namespace ink;

namespace {
// The players differ on purpose: stars comes as a string or as a number, one id is empty, one name
// holds escapes, and myrank appears only on the last.
const char* kLeaderboard = R"({"Leaderboard":{"players":[
  {"playerid":"1001","name":"Ana","stars":"57"},
  {"playerid":"","name":"Bo \"B\" \u00e9","stars":42},
  {"playerid":"1003","name":"Cy","stars":"12","myrank":"17"}]}})";
}

TEST(Json, IndexesObjectsAndArraysAndReadsText)
{
    JsonValue doc = JsonValue::Parse(kLeaderboard);
    JsonValue players = doc["Leaderboard"]["players"];
    ASSERT_TRUE(players.IsArray());
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0]["name"].AsText(), "Ana");
    EXPECT_EQ(players[1]["playerid"].AsText(), "");
    EXPECT_EQ(players[1]["name"].AsText(), "Bo \"B\" \xc3\xa9");
    EXPECT_EQ(players[1]["stars"].AsText(), "42");  // a number reads as its decimal text
    EXPECT_EQ(players[2]["myrank"].AsInt(), 17);
    EXPECT_TRUE(players[2].Has("myrank"));
    EXPECT_FALSE(players[0].Has("myrank"));
    // Keys come in the order of the document, not sorted: "playerid" is before "name".
    EXPECT_EQ(players[2].Keys(), (std::vector<std::string>{"playerid", "name", "stars", "myrank"}));

    JsonValue values = JsonValue::Parse(R"([2.5, true, false, null, -7, "+8"])");
    EXPECT_EQ(values[0].AsText(), "2.5");
    EXPECT_EQ(values[1].AsText(), "true");
    EXPECT_EQ(values[2].AsText(), "false");
    EXPECT_EQ(values[3].AsText(), "null");
    EXPECT_EQ(values[4].AsInt(), -7);
    // AsInt also reads a whole number held in a string, with a plus sign if there is one.
    EXPECT_EQ(values[5].AsInt(), 8);
}

TEST(Json, ValuesOutliveTheDocumentTheyCameFrom)
{
    // The parsed document is a temporary that is gone when the lambda returns, so the value has to
    // keep the data it refers to alive.
    JsonValue name = [] { return JsonValue::Parse(kLeaderboard)["Leaderboard"]["players"][2]["name"]; }();
    EXPECT_EQ(name.AsText(), "Cy");
}

TEST(Json, MalformedTextReportsThePosition)
{
    struct Case
    {
        const char* text;
        std::size_t position;
    };
    // Positions count bytes from 0. A syntax error points at the unexpected byte, such as the
    // closing brace at 8 in the first case, or at the end of text that stops early. A number out
    // of range points at its last digit: 4 in "1e400".
    const Case cases[] = {{R"({"a": 1,})", 8},
                          {R"({"a" 1})", 5},
                          {"", 0},
                          {R"(["x")", 4},
                          {R"({"a":1} x)", 8},
                          // Numbers beyond a double are malformed text too, not an escaping library error.
                          {"1e400", 4},
                          {R"({"stars": [1, -2E+999]})", 20}};
    for (const auto& c : cases) {
        try {
            JsonValue::Parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.position(), c.position) << c.text << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find("byte " + std::to_string(c.position)), std::string::npos);
        }
    }
}

TEST(Json, MissingEntriesAndWrongKindsThrowWithThePath)
{
    JsonValue doc = JsonValue::Parse(kLeaderboard);
    JsonValue players = doc["Leaderboard"]["players"];
    // Turns a failure into its text, so each check below fits in one statement. A call that does
    // not throw gives "no failure", which matches none of the expected texts.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const JsonError& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([&] { players[5]; }), "Leaderboard.players: index 5 past the end (3 elements)");
    EXPECT_EQ(message([&] { players[0]["myrank"]; }), "Leaderboard.players[0]: no member \"myrank\"");
    EXPECT_NE(message([&] { players[0]["name"].AsInt(); }).find("\"Ana\" is not a whole number"),
              std::string::npos);
    EXPECT_NE(message([&] { players.AsText(); }).find("is an array, not a value"), std::string::npos);
    EXPECT_NE(message([&] { doc["Leaderboard"][0]; }).find("not an array"), std::string::npos);
    EXPECT_NE(message([&] { players[0]["name"]["x"]; }).find("not an object"), std::string::npos);
    // A string passes as a whole number only if it is one optional sign followed by digits, so
    // spaces, an empty string, a lone sign and a doubled sign are refused. Fractions and truth
    // values are refused too.
    for (const char* bad : {R"(" 5")", R"("5 ")", R"("")", R"("+")", R"("+-5")", R"("1.5")", "1.5", "true"})
        EXPECT_THROW(JsonValue::Parse(bad).AsInt(), JsonError) << bad;
    EXPECT_EQ(players[0]["stars"].AsInt(), 57);
}

// Outside input can hold numbers the library cannot represent and nesting deep enough to exhaust
// the stack when the value is later written out or destroyed; both are plain JsonErrors.
TEST(Json, OutOfRangeNumbersAndDeepNestingAreJsonErrors)
{
    const std::string deepArrays = std::string(100'000, '[') + std::string(100'000, ']');
    // Nested objects are tried as well as arrays, since a depth limit that counted only square
    // brackets would let them through.
    const std::string deepObjects = [] {
        std::string s;
        for (int i = 0; i < 100'000; ++i) s += "{\"a\":";
        return s + "1" + std::string(100'000, '}');
    }();
    const std::string justTooDeep =
        std::string(JsonValue::kMaxDepth + 1, '[') + std::string(JsonValue::kMaxDepth + 1, ']');
    for (const std::string& bad :
         {std::string("1e400"), std::string(R"({"stars": -1e999})"), deepArrays, deepObjects, justTooDeep}) {
        try {
            JsonValue::Parse(bad);
            // Only the first 40 characters are printed, as the deep inputs run to hundreds of
            // thousands.
            ADD_FAILURE() << "parsed: " << bad.substr(0, 40);
        } catch (const JsonError& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // Exactly at the limit, and brackets inside strings, are fine.
    const std::string atLimit =
        std::string(JsonValue::kMaxDepth, '[') + std::string(JsonValue::kMaxDepth, ']');
    // The text has no spaces, so a dump of equal length shows that no level was lost.
    EXPECT_EQ(JsonValue::Parse(atLimit).Dump().size(), atLimit.size());
    // The brackets sit inside a string and must not count towards the depth. The result is 1000
    // brackets, one unescaped quote and one brace: 1002 characters.
    EXPECT_EQ(JsonValue::Parse("\"" + std::string(1000, '[') + "\\\"{\"").AsText().size(), 1002u);
}

TEST(Json, NumbersAndTruthReadStrictly)
{
    JsonValue v = JsonValue::Parse(R"([2.5, 3, true, "4", null, -1e3])");
    EXPECT_DOUBLE_EQ(v[0].AsNumber(), 2.5);
    EXPECT_DOUBLE_EQ(v[1].AsNumber(), 3);
    EXPECT_DOUBLE_EQ(v[5].AsNumber(), -1000);
    EXPECT_FALSE(v[0].IsWholeNumber());
    EXPECT_TRUE(v[1].IsWholeNumber());
    EXPECT_FALSE(v[3].IsWholeNumber());  // a string holding a number is still a string
    // The value -1e3 equals -1000 but does not count as whole, because it is written with an
    // exponent.
    EXPECT_FALSE(v[5].IsWholeNumber());
    EXPECT_TRUE(v[2].AsBool());
    // AsNumber does not read digits held in a string, as AsInt does, so "4" at index 3 is refused
    // along with true and null.
    for (int i : {2, 3, 4}) EXPECT_THROW(v[i].AsNumber(), JsonError) << i;
    for (int i : {0, 1, 3, 4}) EXPECT_THROW(v[i].AsBool(), JsonError) << i;
    try {
        v[3].AsNumber();
    } catch (const JsonError& e) {
        // The loop has already shown that this call throws, so only the message matters here. The
        // root has no name, and the path therefore begins with the index.
        EXPECT_EQ(std::string(e.what()), "[3]: is a string, not a number");
    }
}
