#pragma once
// Named ease curves: map progress 0..1 to eased progress, 0 at 0 and 1 at 1 (Back and Elastic
// overshoot in between).
#include <optional>
#include <string_view>

namespace ink {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

const char* EaseName(Ease ease);
// Parses a name as EaseName writes it ("OutExpo"); empty when unknown.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace ink
