// RecordingAudioBackend: mono clips at the device's rate doubled into stereo, as the device's would be.
#include "support/recording_audio_backend.h"

#include <gtest/gtest.h>

namespace Testing {

// Turns each mono clip into interleaved stereo on its first play and keeps that copy under the
// clip's address for later plays. Play logs a voice the mixer accepted, with the recording's
// length so far as its start frame; SetPan finds that log entry through the voice's slot, and
// Render appends mixed frames, moving the start frame of later plays on.
Platform::VoiceHandle RecordingAudioBackend::Play(const std::shared_ptr<const Platform::AudioClip>& clip,
                                                  bool loop, float gain) {
    if (!clip) return {};
    Platform::DeviceSamples& samples = _stereo[clip.get()];
    if (!samples) {
        EXPECT_EQ(clip->SampleRate(), kRate) << clip->Name();
        EXPECT_EQ(clip->Channels(), 1) << clip->Name();
        auto stereo = std::make_shared<std::vector<int16_t>>();
        stereo->reserve(clip->Samples().size() * 2);
        for (int16_t s : clip->Samples()) {
            stereo->push_back(s);
            stereo->push_back(s);
        }
        samples = std::move(stereo);
    }
    const Platform::VoiceHandle voice = _mixer.Play(samples, loop, gain);
    if (voice.Valid()) {
        // Taken before the push, so the index is that of the entry about to be added.
        _playOfSlot[voice.slot] = _plays.size();
        _plays.push_back({clip->Name(), Frames(), 0.0f, gain});
    }
    return voice;
}

void RecordingAudioBackend::SetPan(Platform::VoiceHandle voice, float pan) {
    if (!_mixer.IsActive(voice)) return;
    _mixer.SetPan(voice, pan);
    auto found = _playOfSlot.find(voice.slot);
    if (found != _playOfSlot.end()) _plays[found->second].pan = pan;
}

void RecordingAudioBackend::Render(size_t frames) {
    const size_t at = _recording.size();
    _recording.resize(at + frames * kChannels);
    _mixer.Mix(_recording.data() + at, frames);
}

}  // namespace Testing
