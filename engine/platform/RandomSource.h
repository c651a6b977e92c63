#pragma once
// Random numbers from one seeded engine, so a test can replay a sequence.
#include <cstdint>
#include <random>
#include <string>

namespace ink {

class RandomSource
{
  public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
    // Seeded from std::random_device.
    static RandomSource FromDevice();
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // An integer in [min, max): max itself is never drawn. Returns min when max <= min.
    int Range(int min, int max);
    // A float in [min, max]; min when max <= min.
    float Range(float min, float max);
    // A float in [0, 1).
    float Value();
    // A version 4 UUID: 36 characters, lower-case hex in groups 8-4-4-4-12.
    std::string Uuid();

  private:
    std::mt19937_64 engine_;
};

}  // namespace ink
