#pragma once
// Reads an application/x-www-form-urlencoded body strictly: what a phone posts is outside input,
// so anything malformed is refused with a reason rather than guessed at.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inkserver {

struct FormLimits
{
    std::size_t maxBodyBytes = 8 * 1024;  // what cpp-httplib reads of a form at most, too
    std::size_t maxFields = 16;
    std::size_t maxNameBytes = 32;
};

class Form
{
  public:
    using Field = std::pair<std::string, std::string>;

    // The fields in the order sent, names and values decoded ("+" is a space, "%XY" the byte XY).
    // Refused: a body over the limit, more fields than the limit, a field without "=", an empty or
    // oversized name, a bad escape, a name given twice.
    static std::optional<Form> Parse(std::string_view body, const FormLimits& limits, std::string* why);

    const std::vector<Field>& fields() const { return fields_; }
    // The value of a field, or nothing when it was not sent.
    std::optional<std::string_view> Get(std::string_view name) const;
    // The names in order, for checking what a command may carry.
    std::vector<std::string_view> Names() const;

  private:
    std::vector<Field> fields_;
};

// Percent-decodes `text` into `out`; false on a "%" not followed by two hexadecimal digits.
bool PercentDecode(std::string_view text, std::string& out);

}  // namespace inkserver
