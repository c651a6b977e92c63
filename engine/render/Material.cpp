/*
 * Keeps the main colour in its own field and other named colours in a map, choosing by name on
 * each access, so setting the main name changes what the public field reads.
 */
#include "engine/render/Material.h"

#include <stdexcept>

namespace ink {

void Material::SetColor(const std::string& property, Color c)
{
    if (property == kMainColor)
        color = c;
    else
        others_[property] = c;
}

Color Material::GetColor(const std::string& property) const
{
    if (property == kMainColor) return color;
    auto it = others_.find(property);
    if (it == others_.end()) throw std::out_of_range("material has no colour property \"" + property + "\"");
    return it->second;
}

bool Material::HasProperty(const std::string& property) const
{
    return property == kMainColor || others_.count(property) > 0;
}

}  // namespace ink
