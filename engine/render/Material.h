#pragma once
// A renderer's material: the main colour multiplies everything the renderer draws. The main colour
// is also the named property "_Color"; other named colours are kept for whoever reads them.
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace ink {

struct Material
{
    static constexpr const char* kMainColor = "_Color";
    Color color = Color::White();

    void SetColor(const std::string& property, Color c);
    // Throws std::out_of_range naming the property when it was never set.
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

  private:
    std::map<std::string, Color> others_;
};

}  // namespace ink
