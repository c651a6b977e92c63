/*
 * Opens the pack on the first call and shares it by reference, with both paths fixed by macros at
 * build time.
 */
#include "tests/support/ShippedContent.h"

#include <memory>

namespace inktest {

const ink::ContentPack& ShippedPack()
{
    static const std::shared_ptr<const ink::ContentPack> pack = ink::ContentPack::Open(ShippedPackPath());
    return *pack;
}

std::string ShippedPackPath()
{
    return INK_TEST_CONTENT_PACK;
}

std::string SourceAssetDir()
{
    return INK_SOURCE_ASSET_DIR;
}

}  // namespace inktest
