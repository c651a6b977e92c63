#pragma once
// A read-only view of parsed JSON: index objects by key and arrays by position, read values as text.
// Every failure throws JsonError: malformed text (with the byte position), a number out of range,
// nesting deeper than kMaxDepth, a missing key, an index past the end, or reading an object or
// array as a value. The message names the path that failed,
// e.g. `Leaderboard.players[5]: no member "myrank"`.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

class JsonError : public std::runtime_error
{
  public:
    // position: the byte offset in the text for a parse failure, npos otherwise.
    JsonError(const std::string& what, std::size_t position = std::string::npos)
        : std::runtime_error(what), position_(position)
    {
    }
    std::size_t position() const { return position_; }

  private:
    std::size_t position_;
};

class JsonValue
{
  public:
    // Arrays and objects nested deeper than this are refused when parsing: the library's reading
    // and writing of a value recurse, and outside input must not choose the stack depth.
    static constexpr std::size_t kMaxDepth = 256;

    static JsonValue Parse(std::string_view text);

    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    bool IsNull() const;

    // Members of an object or elements of an array; 0 for a plain value.
    std::size_t size() const;
    bool Has(std::string_view key) const;
    // Object members in the order of the text.
    std::vector<std::string> Keys() const;
    JsonValue operator[](std::string_view key) const;
    JsonValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    JsonValue operator[](std::size_t index) const;
    JsonValue operator[](int index) const;

    // The value as text: a string's own characters, a number in decimal ("12", "2.5"), "true" or
    // "false", "null".
    std::string AsText() const;
    // A whole number, or a string holding one (surrounding spaces are not allowed).
    std::int64_t AsInt() const;
    // A number written as a whole number (no fraction, no exponent), not a string.
    bool IsWholeNumber() const;
    // Any number (never a string holding one).
    double AsNumber() const;
    // true or false.
    bool AsBool() const;
    // The JSON text of this value.
    std::string Dump() const;
    // `text` as a JSON string, quoted and escaped (bytes that are not UTF-8 become U+FFFD, so
    // what is written always reads back).
    static std::string Quote(std::string_view text);
    const std::string& path() const { return path_; }

  private:
    JsonValue(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node,
              std::string path);
    [[noreturn]] void Fail(const std::string& why) const;

    std::shared_ptr<const nlohmann::ordered_json> root_;
    const nlohmann::ordered_json* node_;
    std::string path_;
};

}  // namespace ink
