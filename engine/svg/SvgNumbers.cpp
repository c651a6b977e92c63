// Numbers, lengths, number lists and transforms as SVG attributes write them.
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/svg/SvgParsing.h"

namespace ink::svg {
namespace {

// Reads numbers, lengths, lists and transforms with a Scanner, a cursor over the attribute's text.
// Scanner's Number and Flag return nothing on a mismatch and leave the position where it was.
// ParseLength, ParseNumberList and ParseTransform build on it and turn malformed input into an
// SvgError.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Limits the text quoted in an error to 16 bytes. The min keeps substr from throwing when the
// position is past the end.
std::string Excerpt(std::string_view text, std::size_t from)
{
    std::string_view rest = text.substr(std::min(from, text.size()));
    if (rest.size() > 16) return std::string(rest.substr(0, 16)) + "...";
    return std::string(rest);
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

void Scanner::SkipSpaces()
{
    while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
}

void Scanner::SkipCommaSpaces()
{
    SkipSpaces();
    if (Peek() == ',') {
        ++pos_;
        SkipSpaces();
    }
}

bool Scanner::AtNumber() const
{
    char c = Peek();
    return IsDigit(c) || c == '-' || c == '+' || c == '.';
}

std::optional<float> Scanner::Number()
{
    std::size_t p = pos_, n = text_.size();
    std::size_t begin = p;
    if (p < n && (text_[p] == '+' || text_[p] == '-')) ++p;
    std::size_t digits = 0;
    while (p < n && IsDigit(text_[p])) ++p, ++digits;
    if (p < n && text_[p] == '.') {
        ++p;
        while (p < n && IsDigit(text_[p])) ++p, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" do not.
    if (digits == 0) return std::nullopt;
    // The exponent counts only when digits follow, so "2em" is 2 followed by a unit.
    if (p < n && (text_[p] == 'e' || text_[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < n && (text_[q] == '+' || text_[q] == '-')) ++q;
        if (q < n && IsDigit(text_[q])) {
            while (q < n && IsDigit(text_[q])) ++q;
            p = q;
        }
    }
    // from_chars does not accept a leading plus sign, so it is stepped over.
    std::size_t from = begin + (text_[begin] == '+' ? 1 : 0);
    double value = 0;
    auto [end, ec] = std::from_chars(text_.data() + from, text_.data() + p, value);
    if (ec != std::errc() || end != text_.data() + p) return std::nullopt;
    // The bound lies within the range of float, so the cast below cannot overflow.
    if (!std::isfinite(value) || std::fabs(value) > 1e30) return std::nullopt;
    pos_ = p;
    return static_cast<float>(value);
}

// Takes a single character, so flags written without a separator, as in "01", read as two flags.
std::optional<bool> Scanner::Flag()
{
    char c = Peek();
    if (c != '0' && c != '1') return std::nullopt;
    ++pos_;
    return c == '1';
}

// Converts to px at 96 to the inch: "72pt" and "2.54cm" both give 96. The em and ex units use
// fixed sizes of 16 and 8. A percentage returns nothing, since its reference is known only to the
// caller.
std::optional<float> ParseLength(std::string_view text)
{
    text = Trim(text);
    Scanner s(text);
    auto value = s.Number();
    if (!value) throw SvgError("bad number '" + std::string(text) + "'");
    std::string_view unit = Trim(s.Rest());
    float scale = 1;
    if (unit.empty() || unit == "px")
        scale = 1;
    else if (unit == "pt")
        scale = 96.0f / 72.0f;
    else if (unit == "pc")
        scale = 16;
    else if (unit == "in")
        scale = 96;
    else if (unit == "cm")
        scale = 96.0f / 2.54f;
    else if (unit == "mm")
        scale = 96.0f / 25.4f;
    else if (unit == "em")
        scale = 16;
    else if (unit == "ex")
        scale = 8;
    else if (unit == "%")
        return std::nullopt;
    else
        throw SvgError("bad number '" + std::string(text) + "'");
    return *value * scale;
}

std::vector<float> ParseNumberList(std::string_view text)
{
    std::vector<float> out;
    Scanner s(text);
    s.SkipSpaces();
    while (!s.AtEnd()) {
        std::size_t at = s.position();
        auto v = s.Number();
        if (!v) throw SvgError("bad number at '" + Excerpt(text, at) + "'");
        out.push_back(*v);
        // At most one comma is taken, so "1,,2" leaves the second comma for Number, which fails.
        s.SkipCommaSpaces();
    }
    return out;
}

Affine2 ParseTransform(std::string_view text)
{
    Affine2 result;
    Scanner s(text);
    s.SkipCommaSpaces();
    while (!s.AtEnd()) {
        std::size_t at = s.position();
        auto fail = [&]() -> SvgError { return SvgError("bad transform at '" + Excerpt(text, at) + "'"); };
        std::size_t nameStart = s.position();
        while (!s.AtEnd() && std::isalpha(static_cast<unsigned char>(s.Peek()))) s.Advance();
        std::string_view name = text.substr(nameStart, s.position() - nameStart);
        s.SkipSpaces();
        if (s.Peek() != '(') throw fail();
        s.Advance();
        std::vector<float> args;
        s.SkipSpaces();
        while (s.Peek() != ')') {
            auto v = s.Number();
            // Reached with an unclosed bracket too, as Number finds nothing at the end of the
            // text. No function here takes more than six arguments.
            if (!v || args.size() >= 6) throw fail();
            args.push_back(*v);
            s.SkipCommaSpaces();
        }
        s.Advance();
        const std::size_t n = args.size();
        Affine2 t;
        if (name == "matrix" && n == 6) {
            t = {args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            t.tx = args[0];
            t.ty = n == 2 ? args[1] : 0;
        } else if (name == "scale" && (n == 1 || n == 2)) {
            t.a = args[0];
            t.d = n == 2 ? args[1] : args[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            float r = DegToRad(args[0]), cs = std::cos(r), sn = std::sin(r);
            t = {cs, sn, -sn, cs, 0, 0};
            if (n == 3) {
                Affine2 to{1, 0, 0, 1, args[1], args[2]}, back{1, 0, 0, 1, -args[1], -args[2]};
                // Read from the right: the centre moves to the origin, the turn is made, and the
                // centre moves back. For rotate(90, 10, 0) the point (10, 0) therefore stays where
                // it is.
                t = to * t * back;
            }
        } else if (name == "skewX" && n == 1) {
            t.c = std::tan(DegToRad(args[0]));
        } else if (name == "skewY" && n == 1) {
            t.b = std::tan(DegToRad(args[0]));
        } else {
            throw fail();
        }
        // Multiplying on the right applies the last function first: "translate(10) scale(2)" takes
        // x = 3 to 6 and then to 16.
        result = result * t;
        s.SkipCommaSpaces();
    }
    return result;
}

}  // namespace ink::svg
