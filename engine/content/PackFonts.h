#pragma once
// The two faces of the game's text, as the content pack carries them.
#include <string>

#include "engine/content/ContentPack.h"
#include "engine/render/FontFiles.h"

namespace ink {

// Reads both faces. A face that cannot be read is left empty (its text then draws with the
// built-in bitmap font) and, when `failure` is given, the first reason goes there.
FontFiles ReadPackFonts(const ContentPack& pack, std::string* failure = nullptr);

}  // namespace ink
