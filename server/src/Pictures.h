#pragma once
// Profile pictures: a player's own (a small PNG it uploaded) or one made from its id, the same
// every time, so every row of the board has a face.
#include <string>
#include <string_view>

namespace inkserver {

inline constexpr std::size_t kMaxPictureBytes = 256 * 1024;
inline constexpr int kMaxPictureSide = 512;

// A 64 x 64 PNG: a symmetric pattern of squares in a colour taken from the id.
std::string DefaultPicture(std::string_view playerId);
// Whether `bytes` is a PNG the game can show: within the size caps, its header readable.
bool IsAcceptablePicture(std::string_view bytes, std::string* why);

}  // namespace inkserver
