/*
 * Parses text into one tree and hands out views of it. A view shares ownership of the whole tree,
 * points at one node and carries the path that led there, so a child view outlives its parent
 * view. The tree is not changed after parsing, which keeps the node pointers valid. Readers that
 * need a certain kind of value check it first and report through Fail, which puts the path before
 * the message.
 */
#include "engine/platform/Json.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace ink {
namespace {

// The default covers the library's signed, unsigned and floating-point kinds.
const char* KindName(const nlohmann::ordered_json& j)
{
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        case nlohmann::ordered_json::value_t::array:
            return "an array";
        case nlohmann::ordered_json::value_t::string:
            return "a string";
        case nlohmann::ordered_json::value_t::boolean:
            return "a boolean";
        case nlohmann::ordered_json::value_t::null:
            return "null";
        default:
            return "a number";
    }
}

// The byte offset where nesting first goes deeper than `limit`, or npos. Brackets inside strings
// do not count; the text need not be well formed (the parser judges that).
std::size_t FirstTooDeep(std::string_view text, std::size_t limit)
{
    // A flat scan with a counter, so hostile nesting costs no stack here.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, a text of 257 opening brackets is refused at byte 256, the last
            // of them.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test above keeps a stray closing bracket from wrapping the unsigned
            // count.
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's own tree builder, also noting where the text went wrong: a number out of range is
// reported without a byte position of its own.
class PositionedBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>
{
  public:
    using json_sax_dom_parser::json_sax_dom_parser;
    // Hides the base's function rather than overriding it: sax_parse is a template on the
    // builder's type, so it must be given a PositionedBuilder pointer to call this one.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex)
    {
        // Recorded first, because the base call throws.
        errorAt = position;
        return json_sax_dom_parser::parse_error(position, token, ex);
    }
    std::size_t errorAt = 0;
};

}  // namespace

JsonValue::JsonValue(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node,
                     std::string path)
    : root_(std::move(root)), node_(node), path_(std::move(path))
{
}

JsonValue JsonValue::Parse(std::string_view text)
{
    if (std::size_t at = FirstTooDeep(text, kMaxDepth); at != std::string_view::npos)
        throw JsonError(
            "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(at),
            at);
    auto root = std::make_shared<nlohmann::ordered_json>();
    PositionedBuilder builder(*root);
    try {
        nlohmann::ordered_json::sax_parse(text, &builder);
    } catch (const nlohmann::ordered_json::exception& e) {
        // Syntax errors and numbers too large for a double ("1e400") alike.
        std::size_t at = builder.errorAt > 0 ? builder.errorAt - 1 : 0;  // the library counts from 1
        // An errorAt of 5 is reported as byte 4; 0 stays 0 instead of wrapping.
        throw JsonError("malformed JSON at byte " + std::to_string(at) + ": " + e.what(), at);
    }
    // Taken before root is moved from; the move leaves the tree itself where it is.
    const auto* node = root.get();
    return JsonValue(std::move(root), node, "");
}

void JsonValue::Fail(const std::string& why) const
{
    // An empty path means the root, which is named "JSON".
    throw JsonError((path_.empty() ? std::string("JSON") : path_) + ": " + why);
}

bool JsonValue::IsObject() const
{
    return node_->is_object();
}
bool JsonValue::IsArray() const
{
    return node_->is_array();
}
bool JsonValue::IsString() const
{
    return node_->is_string();
}
bool JsonValue::IsNumber() const
{
    return node_->is_number();
}
bool JsonValue::IsBool() const
{
    return node_->is_boolean();
}
bool JsonValue::IsNull() const
{
    return node_->is_null();
}

std::size_t JsonValue::size() const
{
    // The library's own size() gives 1 for a string or number, hence the test.
    return node_->is_structured() ? node_->size() : 0;
}

bool JsonValue::Has(std::string_view key) const
{
    // A member whose value is null counts as present; anything but an object gives false instead
    // of throwing.
    return node_->is_object() && node_->contains(key);
}

std::vector<std::string> JsonValue::Keys() const
{
    std::vector<std::string> keys;
    if (node_->is_object())
        for (auto it = node_->begin(); it != node_->end(); ++it) keys.push_back(it.key());
    return keys;
}

JsonValue JsonValue::operator[](std::string_view key) const
{
    // "players" under "Leaderboard" becomes "Leaderboard.players". The failures below name path_,
    // the container, not this longer path.
    std::string sub = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    if (!node_->is_object())
        Fail(std::string("is ") + KindName(*node_) + ", not an object (reading \"" + std::string(key) +
             "\")");
    // The library's const operator[] must not be used with a missing key, so the member is looked
    // up with find.
    auto it = node_->find(key);
    if (it == node_->end()) Fail("no member \"" + std::string(key) + "\"");
    return JsonValue(root_, &*it, std::move(sub));
}

JsonValue JsonValue::operator[](std::size_t index) const
{
    std::string sub = path_ + "[" + std::to_string(index) + "]";
    if (!node_->is_array()) Fail(std::string("is ") + KindName(*node_) + ", not an array");
    if (index >= node_->size())
        Fail("index " + std::to_string(index) + " past the end (" + std::to_string(node_->size()) +
             " elements)");
    return JsonValue(root_, &(*node_)[index], std::move(sub));
}

// Taking int also keeps a literal 0 from being ambiguous between an index and a null key pointer.
JsonValue JsonValue::operator[](int index) const
{
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0) Fail("negative index " + std::to_string(index));
    return (*this)[static_cast<std::size_t>(index)];
}

std::string JsonValue::AsText() const
{
    // Returned directly, since dump() would add quotes and escapes.
    if (node_->is_string()) return node_->get<std::string>();
    if (node_->is_structured()) Fail(std::string("is ") + KindName(*node_) + ", not a value");
    return node_->dump();
}

std::int64_t JsonValue::AsInt() const
{
    if (node_->is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned; one above INT64_MAX would come
        // out negative.
        if (node_->is_number_unsigned() &&
            node_->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            Fail("number too large");
        return node_->get<std::int64_t>();
    }
    if (node_->is_string()) {
        const auto& s = node_->get_ref<const std::string&>();
        std::int64_t value = 0;
        const char* begin = s.data();
        // from_chars accepts a minus but no plus, so one plus is skipped: "+5" gives 5, while
        // "+-5" keeps its plus and fails.
        if (s.size() > 1 && s[0] == '+' && s[1] != '-') ++begin;
        auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
        // The end must be reached: "12a" stops at the a and is refused, as are an empty string and
        // a value out of range.
        if (ec == std::errc() && end == s.data() + s.size() && begin != end) return value;
        Fail("\"" + s + "\" is not a whole number");
    }
    Fail(std::string("is ") + KindName(*node_) + ", not a whole number");
}

bool JsonValue::IsWholeNumber() const
{
    // Also true for a whole number above INT64_MAX, which AsInt refuses.
    return node_->is_number_integer();
}

double JsonValue::AsNumber() const
{
    if (!node_->is_number()) Fail(std::string("is ") + KindName(*node_) + ", not a number");
    // Whole numbers beyond 2^53 may be rounded.
    return node_->get<double>();
}

bool JsonValue::AsBool() const
{
    if (!node_->is_boolean()) Fail(std::string("is ") + KindName(*node_) + ", not true or false");
    return node_->get<bool>();
}

std::string JsonValue::Dump() const
{
    return node_->dump();
}

std::string JsonValue::Quote(std::string_view text)
{
    // No indentation, and non-ASCII text stays UTF-8; the default error handler would throw on
    // invalid bytes.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ink
