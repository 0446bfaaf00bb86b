// VoiceMixer: voices panned and summed in 32 bits a block at a time, then limited into 16.
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace Platform {
namespace {

// A NaN or infinite value becomes 0 rather than the nearest bound, since std::clamp would let NaN
// through to the integer conversion in Fixed. An infinite gain is therefore silent, and a NaN pan
// is the middle.
float Clamped(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

// Adding a half and truncating rounds to nearest for values from zero up, which the clamped gains
// are. With 15 bits, 1.0 becomes 32768 and sqrt(2) becomes 46341.
int32_t Fixed(float gain, int bits) {
    return static_cast<int32_t>(gain * static_cast<float>(1 << bits) + 0.5f);
}

}  // namespace

// The release step is one frame's share of an exponential approach: at 44100 Hz it is about
// 1/11025, so 0.25 s covers some 63% of the way back. _sum is sized from _channels, so _channels
// must stay declared before it.
VoiceMixer::VoiceMixer(int deviceChannels, int sampleRate)
    : _channels(std::max(1, deviceChannels)),
      _releaseStep(1.0f -
                   std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1000, sampleRate))))),
      _voices(kInitialVoices),
      _sum(kBlockFrames * static_cast<size_t>(_channels)) {}

// Has to run after each change of gain or pan, because AddFrames reads just the fixed-point left
// and right.
void VoiceMixer::RefreshGains(Voice& voice) const {
    if (_channels != 2) {
        voice.left = voice.right = Fixed(voice.gain, kGainBits);
        return;
    }
    // Equal power: left² + right² stays 2 wherever the voice stands, so the middle is unit gain.
    const float angle = (voice.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    // Pan 0 gives an angle of π/4 and 32768 on both sides; pan 1 gives π/2, so left is 0 and right
    // 46341.
    voice.left = Fixed(voice.gain * std::numbers::sqrt2_v<float> * std::cos(angle), kGainBits);
    voice.right = Fixed(voice.gain * std::numbers::sqrt2_v<float> * std::sin(angle), kGainBits);
}

// Commands go through here, so a handle whose voice has ended, or whose slot was taken again,
// yields null and the command does nothing. The pointer is into _voices and does not survive the
// resize in Start.
VoiceMixer::Voice* VoiceMixer::Find(VoiceHandle voice) {
    if (voice.slot < 0 || voice.slot >= static_cast<int>(_voices.size())) return nullptr;
    Voice& v = _voices[static_cast<size_t>(voice.slot)];
    return v.samples && v.generation == voice.generation ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceHandle voice) const {
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

// Empty samples are what marks a slot as free for Start.
void VoiceMixer::End(Voice& voice) {
    voice.samples.reset();
    ++voice.generation;  // whatever handle named it is stale from now on
}

VoiceHandle VoiceMixer::Play(DeviceSamples samples, bool loop, float gain, float pan) {
    return Start(std::move(samples), _channels == 1, loop, gain, pan);
}

VoiceHandle VoiceMixer::PlayMono(DeviceSamples samples, bool loop, float gain, float pan) {
    return Start(std::move(samples), true, loop, gain, pan);
}

// Takes the first free slot, doubling the pool from 32 up to 256 when none is left.
VoiceHandle VoiceMixer::Start(DeviceSamples samples, bool mono, bool loop, float gain, float pan) {
    // At least one whole frame is required: AddFrames would spin forever on a looping voice with
    // none, as its position could not advance.
    if (!samples || samples->size() < (mono ? 1 : static_cast<size_t>(_channels))) return {};
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.samples; });
    if (free == _voices.end()) {
        if (_voices.size() >= static_cast<size_t>(kMostVoices)) return {};
        const size_t used = _voices.size();
        _voices.resize(std::min(used * 2, static_cast<size_t>(kMostVoices)));
        // The resize invalidated the iterator; the first of the new, empty slots sits at the old
        // size.
        free = _voices.begin() + static_cast<std::ptrdiff_t>(used);
    }
    Voice& v = *free;
    v.samples = std::move(samples);
    v.position = 0;
    v.gain = Clamped(gain, 0.0f, 1.0f);
    v.pan = Clamped(pan, -1.0f, 1.0f);
    RefreshGains(v);
    v.loop = loop;
    v.paused = false;
    v.mono = mono;
    // Start and End both count up: a slot's first voice gets 1, its end makes that 2, and the next
    // voice gets 3.
    ++v.generation;
    return {static_cast<int>(free - _voices.begin()), v.generation};
}

void VoiceMixer::Stop(VoiceHandle voice) {
    if (Voice* v = Find(voice)) End(*v);
}

void VoiceMixer::Pause(VoiceHandle voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void VoiceMixer::Resume(VoiceHandle voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void VoiceMixer::SetGain(VoiceHandle voice, float gain) {
    Voice* v = Find(voice);
    if (!v) return;
    v->gain = Clamped(gain, 0.0f, 1.0f);
    RefreshGains(*v);
}

void VoiceMixer::SetPan(VoiceHandle voice, float pan) {
    Voice* v = Find(voice);
    if (!v) return;
    v->pan = Clamped(pan, -1.0f, 1.0f);
    RefreshGains(*v);
}

bool VoiceMixer::IsActive(VoiceHandle voice) const {
    return Find(voice) != nullptr;
}

// Matches by the address of the samples, not their content, and ends paused voices too.
void VoiceMixer::StopAll(const std::vector<int16_t>* samples) {
    for (Voice& v : _voices)
        if (v.samples && v.samples.get() == samples) End(v);
}

// Splits the request to fit _sum: 2500 frames go as 1024, 1024 and 452. The limiter's gain carries
// over from block to block, so the splits are not heard.
void VoiceMixer::Mix(int16_t* out, size_t frames) {
    const size_t channels = static_cast<size_t>(_channels);
    while (frames > 0) {
        const size_t block = std::min(frames, kBlockFrames);
        const size_t count = block * channels;
        // AddFrames adds to what is there, so each block starts from zero. With no voice playing,
        // Limit still writes silence.
        std::fill_n(_sum.begin(), count, 0);
        for (Voice& v : _voices)
            if (v.samples && !v.paused) AddFrames(v, _sum.data(), block);
        Limit(out, count);
        out += count;
        frames -= block;
    }
}

// Mixes in runs, each ending at the block's end or the clip's end, whichever comes first, so the
// inner loops need no bounds check.
bool VoiceMixer::AddFrames(Voice& v, int32_t* sum, size_t frames) {
    const size_t channels = static_cast<size_t>(_channels);
    const std::vector<int16_t>& pcm = *v.samples;
    // Whole frames only: a clip's samples always come in frames of their own channel count.
    const size_t stride = v.mono ? 1 : channels;
    const size_t length = pcm.size() - pcm.size() % stride;
    const int32_t gains[2] = {v.left, v.right};
    // A voice never rests at its end: it ends, or starts over, as its last frame is mixed.
    for (size_t frame = 0; frame < frames;) {
        // A stereo clip of 6 samples at position 4 has one frame left, so run is 1; a looping
        // voice then goes on from 0 within the same block.
        const size_t run = std::min(frames - frame, (length - v.position) / stride);
        int32_t* into = sum + frame * channels;
        const int16_t* from = pcm.data() + v.position;
        if (v.mono && channels == 2) {
            for (size_t k = 0; k < run; ++k) {
                const int32_t sample = from[k];
                // The largest product, 32768 * 46341, is about 1.52 billion and fits 32 bits. The
                // shift rounds down: at half gain a sample of 1 gives 0 and -1 gives -1.
                into[2 * k] += (sample * gains[0]) >> kGainBits;
                into[2 * k + 1] += (sample * gains[1]) >> kGainBits;
            }
        } else if (v.mono) {
            for (size_t k = 0; k < run; ++k)
                for (size_t c = 0; c < channels; ++c)
                    into[k * channels + c] += (from[k] * gains[0]) >> kGainBits;
        } else {
            // Runs start and end on whole frames, so an even sample is a left one on a stereo device.
            const size_t gainMask = channels == 2 ? 1 : 0;
            for (size_t k = 0; k < run * channels; ++k)
                into[k] += (static_cast<int32_t>(from[k]) * gains[k & gainMask]) >> kGainBits;
        }
        frame += run;
        v.position += run * stride;
        // Samples remain, so the run was cut by the block's end and the loop condition finishes.
        if (v.position < length) continue;
        if (!v.loop) {
            End(v);
            return false;
        }
        v.position = 0;
    }
    return true;
}

// One gain serves all channels of a frame, taken from the loudest, so limiting does not shift the
// stereo balance.
void VoiceMixer::Limit(int16_t* out, size_t count) {
    const size_t channels = static_cast<size_t>(_channels);
    for (size_t f = 0; f < count; f += channels) {
        int32_t peak = 0;
        for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(_sum[f + c]));
        // Down at once, so no frame passes the ceiling (there is no look-ahead); back up slowly, so
        // the gain does not flutter with the waveform.
        const float needed = peak > kCeiling ? static_cast<float>(kCeiling) / static_cast<float>(peak) : 1.0f;
        // A peak of 58000 needs 0.5 and gets it in that frame. Recovery heads for the gain this
        // frame needs, not for 1, so it cannot overshoot the ceiling.
        if (needed < _limiterGain)
            _limiterGain = needed;
        else
            _limiterGain = std::min(1.0f, _limiterGain + (needed - _limiterGain) * _releaseStep);
        // A gain of exactly 1 means this frame's peak is within kCeiling, so the narrowing cast
        // cannot overflow.
        if (_limiterGain == 1.0f) {
            for (size_t c = 0; c < channels; ++c) out[f + c] = static_cast<int16_t>(_sum[f + c]);
            continue;
        }
        for (size_t c = 0; c < channels; ++c) {
            const auto scaled =
                static_cast<int32_t>(std::lround(static_cast<float>(_sum[f + c]) * _limiterGain));
            // The clamp holds the ceiling even if float rounding lands just above it.
            out[f + c] = static_cast<int16_t>(std::clamp(scaled, -kCeiling, kCeiling));
        }
    }
}

}  // namespace Platform
