/*
 * Keeps the ease curves in one table that serves evaluation by enum value as well as conversion to
 * and from names. Each row holds a plain function pointer made from a tweeny easing, so evaluating
 * is an index and a call. Evaluate settles both ends itself, and only progress strictly between 0
 * and 1 reaches a curve.
 */
#include "engine/core/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>

namespace ink {
namespace {
using E = tweeny::easing;

struct Curve
{
    Ease ease;
    const char* name;
    float (*fn)(float);
};

// The argument only lets the compiler deduce the easing's type. The lambda captures nothing, so it
// converts to a plain function pointer.
template <class Easing>
constexpr float (*Run(const Easing&))(float)
{
    return [](float t) { return Easing::template run<float>(t, 0.0f, 1.0f); };
}

// Rows must follow the order of the Ease enumerators, because Find indexes by enum value: InQuad
// is 1, so it must be row 1.
const std::array<Curve, 31> kCurves{{
    {Ease::Linear, "Linear", Run(E::linear)},
    {Ease::InQuad, "InQuad", Run(E::quadraticIn)},
    {Ease::OutQuad, "OutQuad", Run(E::quadraticOut)},
    {Ease::InOutQuad, "InOutQuad", Run(E::quadraticInOut)},
    {Ease::InCubic, "InCubic", Run(E::cubicIn)},
    {Ease::OutCubic, "OutCubic", Run(E::cubicOut)},
    {Ease::InOutCubic, "InOutCubic", Run(E::cubicInOut)},
    {Ease::InQuart, "InQuart", Run(E::quarticIn)},
    {Ease::OutQuart, "OutQuart", Run(E::quarticOut)},
    {Ease::InOutQuart, "InOutQuart", Run(E::quarticInOut)},
    {Ease::InQuint, "InQuint", Run(E::quinticIn)},
    {Ease::OutQuint, "OutQuint", Run(E::quinticOut)},
    {Ease::InOutQuint, "InOutQuint", Run(E::quinticInOut)},
    {Ease::InSine, "InSine", Run(E::sinusoidalIn)},
    {Ease::OutSine, "OutSine", Run(E::sinusoidalOut)},
    {Ease::InOutSine, "InOutSine", Run(E::sinusoidalInOut)},
    {Ease::InExpo, "InExpo", Run(E::exponentialIn)},
    {Ease::OutExpo, "OutExpo", Run(E::exponentialOut)},
    {Ease::InOutExpo, "InOutExpo", Run(E::exponentialInOut)},
    {Ease::InCirc, "InCirc", Run(E::circularIn)},
    {Ease::OutCirc, "OutCirc", Run(E::circularOut)},
    {Ease::InOutCirc, "InOutCirc", Run(E::circularInOut)},
    {Ease::InBack, "InBack", Run(E::backIn)},
    {Ease::OutBack, "OutBack", Run(E::backOut)},
    {Ease::InOutBack, "InOutBack", Run(E::backInOut)},
    {Ease::InElastic, "InElastic", Run(E::elasticIn)},
    {Ease::OutElastic, "OutElastic", Run(E::elasticOut)},
    {Ease::InOutElastic, "InOutElastic", Run(E::elasticInOut)},
    {Ease::InBounce, "InBounce", Run(E::bounceIn)},
    {Ease::OutBounce, "OutBounce", Run(E::bounceOut)},
    {Ease::InOutBounce, "InOutBounce", Run(E::bounceInOut)},
}};

const Curve& Find(Ease ease)
{
    // A negative value becomes a huge index here, so the single upper bound check catches it too
    // and falls back to OutExpo.
    auto i = static_cast<std::size_t>(ease);
    return i < kCurves.size() ? kCurves[i] : kCurves[static_cast<std::size_t>(Ease::OutExpo)];
}
}  // namespace

float Evaluate(Ease ease, float t)
{
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    return Find(ease).fn(t);
}

const char* EaseName(Ease ease)
{
    return Find(ease).name;
}

std::optional<Ease> EaseFromName(std::string_view name)
{
    // The match is exact, including case: "outexpo" yields nullopt.
    for (const auto& c : kCurves)
        if (name == c.name) return c.ease;
    return std::nullopt;
}

}  // namespace ink
