#pragma once
// The content the build ships: its content pack (made by the content compiler beside the game)
// and, for the tests that check the source content itself, the asset folder it is made from.
#include <string>

#include "engine/content/ContentPack.h"

namespace inktest {

// Opened once for the whole test program.
const ink::ContentPack& ShippedPack();
std::string ShippedPackPath();
std::string SourceAssetDir();

}  // namespace inktest
