#pragma once
// How the content compiler names what it puts in the pack, and how the game finds it again: a
// source file keeps its path under assets/ as its entry name, but for a picture, whose compiled
// artwork is "<path without .svg>.art".
#include <string>
#include <string_view>

namespace content {

inline constexpr std::string_view kArtSuffix = ".art";

// "designs/C1_T0.svg" -> "designs/C1_T0.art"; any other name gains the suffix.
inline std::string ArtEntry(std::string_view sourcePath)
{
    if (sourcePath.size() >= 4 && sourcePath.substr(sourcePath.size() - 4) == ".svg")
        sourcePath.remove_suffix(4);
    return std::string(sourcePath) + std::string(kArtSuffix);
}

// "icons/star.art" -> "star": what the game calls an entry of a folder.
inline std::string EntryStem(std::string_view entry)
{
    if (auto slash = entry.rfind('/'); slash != std::string_view::npos) entry.remove_prefix(slash + 1);
    if (auto dot = entry.rfind('.'); dot != std::string_view::npos) entry = entry.substr(0, dot);
    return std::string(entry);
}

inline bool EndsWith(std::string_view s, std::string_view suffix)
{
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace content
