#pragma once
// Vector artwork as the content pack stores it: every float as its exact bits, so what the game
// draws from the pack is what the compiler made, pixel for pixel. A mesh's vertex colours are
// kept as the mesh keeps them: a small table and an index per vertex.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/VectorArt.h"

namespace ink {

std::vector<uint8_t> EncodeArt(const VectorArt& art);
// Throws ContentError naming `name` when the bytes are not artwork of this format.
VectorArt DecodeArt(std::span<const uint8_t> bytes, const std::string& name);

}  // namespace ink
