/*
 * Splits text into paragraphs at newlines and, where a paragraph is too wide, packs words into a
 * line until the next one would overflow it. The caller's measure sets the unit of maxWidth.
 */
#include "engine/ui/TextLayout.h"

namespace ink {

std::vector<std::string> BreakLines(const std::string& text, bool wrap, int maxWidth,
                                    const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // The <= lets an empty last paragraph through: "a\n" gives "a" and an empty line, and empty
    // text gives one empty line.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (!wrap || measure(para) <= maxWidth) {
            out.push_back(para);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                i = sp == std::string::npos ? para.size() : sp + 1;
                // Runs of spaces shrink to one in a wrapped paragraph, while a paragraph that fits
                // keeps its spaces.
                if (word.empty() && !line.empty()) continue;
                std::string candidate = line.empty() ? word : line + " " + word;
                if (line.empty() || measure(candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    out.push_back(line);
                    line = word;
                }
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace ink
