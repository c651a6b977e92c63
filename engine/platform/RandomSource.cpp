/*
 * Draws integers, floats and UUIDs from one 64-bit Mersenne Twister held by the object, so the
 * same seed and the same order of calls replay the same results. The methods share that engine, so
 * an added or reordered draw changes the results after it.
 */
#include "engine/platform/RandomSource.h"

#include <array>

namespace ink {

RandomSource RandomSource::FromDevice()
{
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return RandomSource(seed);
}

int RandomSource::Range(int min, int max)
{
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<std::int64_t> pick(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(pick(engine_));
}

float RandomSource::Range(float min, float max)
{
    // Written as a negation so that a NaN bound also returns min and never reaches the
    // distribution.
    if (!(max > min)) return min;
    std::uniform_real_distribution<float> pick(min, max);
    return pick(engine_);
}

float RandomSource::Value()
{
    // 24 random bits: every value is exactly representable and strictly below 1.
    return static_cast<float>(engine_() >> 40) / static_cast<float>(1 << 24);
}

std::string RandomSource::Uuid()
{
    std::array<unsigned char, 16> bytes;
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t word = engine_();
        // Shifts take the low byte first, so a seed gives the same UUID whatever the machine's
        // byte order.
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace ink
