#pragma once
// Reading a form-encoded POST body the way a game server does: the test web client and the
// scenarios' loopback server both check what the game posts with it.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// "+" is a space and "%XY" the byte XY.
inline std::string PercentDecode(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The fields of "a=1&b=2" in their order, names and values decoded; a field without "=" has an
// empty value.
inline std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (!body.empty() && start <= body.size()) {
        const std::size_t amp = body.find('&', start);
        const std::string pair =
            body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        const std::size_t eq = pair.find('=');
        fields.emplace_back(PercentDecode(pair.substr(0, eq)),
                            eq == std::string::npos ? std::string() : PercentDecode(pair.substr(eq + 1)));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return fields;
}

}  // namespace testsupport
