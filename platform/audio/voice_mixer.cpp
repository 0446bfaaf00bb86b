// VoiceMixer: voices summed in 32 bits a block at a time, then held to 16.
#include "platform/audio/voice_mixer.h"

#include <algorithm>

namespace Platform {

// Mixes voices in fixed-point arithmetic, from slots that are reused and told apart by generation.
// Play fills a free slot and returns its index and generation; the other calls find the voice
// again through Find, which rejects a stale handle. Holding samples is what marks a slot as taken,
// and both Stop and Mix free it through End. Mix advances the positions, so a voice moves on only
// as output is asked for.
VoiceMixer::VoiceMixer(int deviceChannels)
    : _channels(std::max(1, deviceChannels)),
      _voices(kInitialVoices),
      _sum(kBlockFrames * static_cast<size_t>(_channels)) {}

int32_t VoiceMixer::FixedGain(float gain) {
    // The cast truncates, so adding 0.5 rounds to nearest: a gain of 0.5 becomes 16384 and 1
    // becomes 32768.
    return static_cast<int32_t>(std::clamp(gain, 0.0f, 1.0f) * static_cast<float>(1 << kGainBits) + 0.5f);
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceHandle voice) {
    if (voice.slot < 0 || voice.slot >= static_cast<int>(_voices.size())) return nullptr;
    Voice& v = _voices[static_cast<size_t>(voice.slot)];
    return v.samples && v.generation == voice.generation ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceHandle voice) const {
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

void VoiceMixer::End(Voice& voice) {
    voice.samples.reset();
    ++voice.generation;  // whatever handle named it is stale from now on
}

VoiceHandle VoiceMixer::Play(DeviceSamples samples, bool loop, float gain) {
    // At least one whole frame is required: with none, a looping voice would make no progress in
    // Mix and its loop would never finish.
    if (!samples || samples->size() < static_cast<size_t>(_channels)) return {};
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.samples; });
    if (free == _voices.end()) {
        if (_voices.size() >= static_cast<size_t>(kMostVoices)) return {};
        const size_t used = _voices.size();
        _voices.resize(std::min(used * 2, static_cast<size_t>(kMostVoices)));
        // Resizing invalidates the iterators, so the first new slot is found by index: 32 full
        // slots grow to 64, and slot 32 is taken.
        free = _voices.begin() + static_cast<std::ptrdiff_t>(used);
    }
    Voice& v = *free;
    v.samples = std::move(samples);
    v.position = 0;
    v.gain = FixedGain(gain);
    v.loop = loop;
    v.paused = false;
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
    if (Voice* v = Find(voice)) v->gain = FixedGain(gain);
}

bool VoiceMixer::IsActive(VoiceHandle voice) const {
    return Find(voice) != nullptr;
}

void VoiceMixer::StopAll(const std::vector<int16_t>* samples) {
    for (Voice& v : _voices)
        if (v.samples && v.samples.get() == samples) End(v);
}

void VoiceMixer::Mix(int16_t* out, size_t frames) {
    const size_t channels = static_cast<size_t>(_channels);
    while (frames > 0) {
        const size_t block = std::min(frames, kBlockFrames);
        const size_t count = block * channels;
        std::fill_n(_sum.begin(), count, 0);
        for (Voice& v : _voices) {
            if (!v.samples || v.paused) continue;
            const std::vector<int16_t>& pcm = *v.samples;
            // Whole frames only: a clip's samples always come in frames of the device's channels.
            const size_t length = pcm.size() - pcm.size() % channels;
            // A voice never rests at its end: it ends, or starts over, as its last frame is mixed.
            for (size_t i = 0; i < count;) {
                // Stops at the end of the block or of the clip, whichever comes first. In stereo a
                // full block is 2048 samples, so a looping clip of 3000 gives 2048, then 952 and,
                // from its start again, 1096.
                const size_t run = std::min(count - i, length - v.position);
                for (size_t k = 0; k < run; ++k)
                    _sum[i + k] += (static_cast<int32_t>(pcm[v.position + k]) * v.gain) >> kGainBits;
                i += run;
                v.position += run;
                if (v.position < length) continue;
                if (!v.loop) {
                    // This may release the last hold on the samples, so pcm must not be read after
                    // it.
                    End(v);
                    break;
                }
                v.position = 0;
            }
        }
        // Clamped only once all voices are added, so loud voices of opposite sign can still cancel
        // out.
        for (size_t k = 0; k < count; ++k) out[k] = static_cast<int16_t>(std::clamp(_sum[k], -32768, 32767));
        out += count;
        frames -= block;
    }
}

}  // namespace Platform
