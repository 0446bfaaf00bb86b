// AudioClip: a sound held in memory as 16-bit PCM, loaded from a WAV file or made in code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace Platform {

// A sound's samples before they are a clip: plain data that any thread may make. The clip, an object
// of the engine, is made from them on the engine's thread.
struct PcmSound {
    std::string name;
    int sampleRate = 0;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved, `channels` per frame
};

class AudioClip : public Object {
public:
    // Interleaved samples, `channels` per frame. Nullptr (and an error logged) for an empty clip or a
    // rate or channel count out of range.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, int sampleRate, int channels,
                                              std::vector<int16_t> samples);
    static std::shared_ptr<AudioClip> FromPcm(PcmSound sound);
    // A RIFF/WAVE file of 8-, 16-, 24- or 32-bit integer or 32-bit float PCM. Nullptr and a logged
    // reason for a missing or malformed file. The clip's name is the file name without extension.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWavBytes(std::string name, const std::vector<uint8_t>& bytes,
                                                   std::string* error = nullptr);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int FrameCount() const { return static_cast<int>(_samples->size() / static_cast<size_t>(_channels)); }
    // Seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(_sampleRate); }
    const std::vector<int16_t>& Samples() const { return *_samples; }
    // The same samples, for a sound output that plays them as they are: they may outlive the clip
    // in a voice that is still sounding, and are let go on whichever thread ends that voice.
    std::shared_ptr<const std::vector<int16_t>> SharedSamples() const { return _samples; }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::shared_ptr<const std::vector<int16_t>> _samples;
};

}  // namespace Platform
