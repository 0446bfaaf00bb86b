// AudioClip: PCM storage and a small RIFF/WAVE reader (integer and float PCM, any channel count up to 8).
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"

namespace Platform {
namespace {

// Builds the value from the last byte down, so it depends neither on the machine's byte order nor
// on alignment. The bytes 44 AC (hex) give 0xAC44, 44100. At most 4 bytes fit the result.
uint32_t ReadLe(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Returns false in every case, so the parser can report a reason and leave in one statement.
// `error` may be null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

struct WavFormat {
    int formatTag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// Brings one sample of any format ParseWav accepts to 16 bits. `p` must have the sample's full
// width readable.
int16_t DecodeSample(const uint8_t* p, const WavFormat& f) {
    if (f.formatTag == 3) {
        float v;
        // Copied because the sample may be unaligned in the file. NaN and infinity become silence,
        // as rounding them gives no defined value. The clamp keeps louder samples from wrapping:
        // 1.0 gives 32767, 0.5 gives 16384, and 3.0 also ends at 32767.
        std::memcpy(&v, p, sizeof v);
        if (!std::isfinite(v)) v = 0;
        return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    switch (f.bitsPerSample) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<int16_t>(ReadLe(p, 2));
        case 24:
            // Skips the lowest byte and keeps the upper two, which carry the sign.
            return static_cast<int16_t>(ReadLe(p + 1, 2));
        default:
            // ParseWav lets only 32-bit integers get this far; the two low bytes are dropped.
            return static_cast<int16_t>(ReadLe(p + 2, 2));
    }
}

// Walks the chunks, skipping unknown ones, and finishes at the first data chunk, which must follow
// the format. `format` and `samples` are to be used only when this returns true.
bool ParseWav(const std::vector<uint8_t>& bytes, WavFormat& format, std::vector<int16_t>& samples,
              std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    bool haveFormat = false;
    size_t pos = 12;
    // Goes on while a whole 8-byte chunk header is left; a shorter tail is ignored.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = ReadLe(chunk + 4, 4);
        const size_t body = pos + 8;
        // Compared with the bytes that remain, because `body + size` could wrap where size_t has
        // 32 bits. The loop condition keeps `body` within the file, so the subtraction cannot
        // wrap.
        if (size > bytes.size() - body) return Fail(error, "chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return Fail(error, "format chunk too short");
            const uint8_t* b = bytes.data() + body;
            format.formatTag = static_cast<int>(ReadLe(b, 2));
            format.channels = static_cast<int>(ReadLe(b + 2, 2));
            format.sampleRate = static_cast<int>(ReadLe(b + 4, 4));
            format.bitsPerSample = static_cast<int>(ReadLe(b + 14, 2));
            // The extensible format keeps its real tag in the first two bytes of the sub-format at
            // offset 24, so 26 bytes are needed. In a shorter chunk the tag stays 0xFFFE and is
            // refused below.
            if (format.formatTag == 0xFFFE && size >= 26)
                format.formatTag = static_cast<int>(ReadLe(b + 24, 2));
            const bool intPcm =
                format.formatTag == 1 && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                          format.bitsPerSample == 24 || format.bitsPerSample == 32);
            const bool floatPcm = format.formatTag == 3 && format.bitsPerSample == 32;
            if (!intPcm && !floatPcm)
                return Fail(error, "unsupported sample format (only PCM and 32-bit float)");
            // At least one channel and 8 bits also mean that the frame size divided by below is
            // never zero.
            if (format.channels < 1 || format.channels > 8) return Fail(error, "unsupported channel count");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data chunk before the format chunk");
            const size_t bytesPerSample = static_cast<size_t>(format.bitsPerSample / 8);
            const size_t frameBytes = bytesPerSample * static_cast<size_t>(format.channels);
            // Only whole frames count: 10 bytes of 16-bit stereo, 4 bytes a frame, give 2 frames
            // and leave 2 bytes out. Less than one frame gives no samples, which FromWavBytes
            // turns into an error.
            const size_t frames = size / frameBytes;
            samples.resize(frames * static_cast<size_t>(format.channels));
            const uint8_t* b = bytes.data() + body;
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = DecodeSample(b + i * bytesPerSample, format);
            return true;
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a body at
        // 100 with size 5 puts the next chunk at 106.
        pos = body + size + (size & 1);
    }
    return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace

// Checks nothing itself; FromPcm does that before coming here. The samples move into a shared
// constant vector, so a voice can hold them without a copy.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _samples(std::make_shared<const std::vector<int16_t>>(std::move(samples))) {}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, int sampleRate, int channels,
                                              std::vector<int16_t> samples) {
    // The channel range is tested before the remainder, which would otherwise divide by zero. 7
    // samples in 2 channels are refused as a broken frame. Passing these checks keeps the
    // divisions in FrameCount and Length valid.
    if (sampleRate < 1000 || sampleRate > 384000 || channels < 1 || channels > 8 || samples.empty() ||
        samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("Audio clip '" + name + "' has no usable PCM (rate " + std::to_string(sampleRate) +
                   ", channels " + std::to_string(channels) + ", samples " + std::to_string(samples.size()) +
                   ")");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(PcmSound sound) {
    return FromPcm(std::move(sound.name), sound.sampleRate, sound.channels, std::move(sound.samples));
}

// Parse errors and a file without samples are told through `error`. A sample rate out of range is
// refused in FromPcm, which logs it and leaves `error` untouched.
std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name, const std::vector<uint8_t>& bytes,
                                                   std::string* error) {
    WavFormat format;
    std::vector<int16_t> samples;
    std::string reason;
    if (!ParseWav(bytes, format, samples, &reason)) {
        if (error) *error = reason;
        return nullptr;
    }
    if (samples.empty()) {
        if (error) *error = "no samples";
        return nullptr;
    }
    return FromPcm(std::move(name), format.sampleRate, format.channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip file '" + path + "' could not be opened");
        return nullptr;
    }
    // The extra parentheses keep this from being read as a function declaration. Stream buffer
    // iterators take every byte, where formatted reading would skip white space.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = FromWavBytes(std::filesystem::path(path).stem().string(), bytes, &error);
    if (!clip) Log::Error("Audio clip file '" + path + "' is not usable: " + error);
    return clip;
}

}  // namespace Platform
