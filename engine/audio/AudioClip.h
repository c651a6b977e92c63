#pragma once
// A sound as the game holds it: the encoded file (WAV) plus its format and length. Decoding is
// SDL's; the length is known without an audio device, so silent runs time clips like real ones.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ink {

class AudioError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

class AudioClip
{
  public:
    // A clip from WAV bytes already in memory; `name` appears in errors and logs.
    static std::shared_ptr<const AudioClip> FromWav(std::vector<uint8_t> wav, const std::string& name);
    // A clip from 16-bit samples (interleaved when there are several channels).
    static std::shared_ptr<const AudioClip> FromSamples(const std::vector<int16_t>& samples, int sampleRate,
                                                        int channels, const std::string& name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<uint8_t>& wav() const { return wav_; }
    uint64_t id() const { return id_; }  // unique for the process: back ends cache by it

  private:
    AudioClip() = default;
    std::string name_;
    std::vector<uint8_t> wav_;
    float length_ = 0;
    int sampleRate_ = 0, channels_ = 0;
    uint64_t id_ = 0;
};

}  // namespace ink
