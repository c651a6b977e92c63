#include "server/src/FormReader.h"

#include <algorithm>

namespace inkserver {
namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool PercentDecode(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size()) return false;
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

std::optional<Form> Form::Parse(std::string_view body, const FormLimits& limits, std::string* why)
{
    auto refuse = [why](std::string reason) -> std::optional<Form> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (body.size() > limits.maxBodyBytes)
        return refuse("the form is larger than " + std::to_string(limits.maxBodyBytes) + " bytes");
    Form form;
    if (body.empty()) return form;
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = body.find('&', start);
        const std::string_view pair =
            body.substr(start, amp == std::string_view::npos ? body.size() - start : amp - start);
        if (form.fields_.size() == limits.maxFields)
            return refuse("more than " + std::to_string(limits.maxFields) + " fields");
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return refuse("a field without \"=\"");
        Field field;
        if (!PercentDecode(pair.substr(0, eq), field.first) ||
            !PercentDecode(pair.substr(eq + 1), field.second))
            return refuse("a bad %-escape");
        if (field.first.empty()) return refuse("a field without a name");
        if (field.first.size() > limits.maxNameBytes) return refuse("a field name that is too long");
        if (form.Get(field.first)) return refuse("the field \"" + field.first + "\" given twice");
        form.fields_.push_back(std::move(field));
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return form;
}

std::optional<std::string_view> Form::Get(std::string_view name) const
{
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.first == name; });
    if (it == fields_.end()) return std::nullopt;
    return std::string_view(it->second);
}

std::vector<std::string_view> Form::Names() const
{
    std::vector<std::string_view> names;
    names.reserve(fields_.size());
    for (const auto& f : fields_) names.emplace_back(f.first);
    return names;
}

}  // namespace inkserver
