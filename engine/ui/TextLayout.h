#pragma once
// Breaks text into lines: at every '\n', and (when wrapping) between words so that each line fits
// maxWidth as measured by `measure`. A single word wider than the line keeps a line of its own.
#include <functional>
#include <string>
#include <vector>

namespace ink {

std::vector<std::string> BreakLines(const std::string& text, bool wrap, int maxWidth,
                                    const std::function<int(const std::string&)>& measure);

}  // namespace ink
