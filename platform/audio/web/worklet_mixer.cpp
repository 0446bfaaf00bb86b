// WorkletMixer: page ids mapped onto the voice mixer's handles; ended voices collected after each mix.
#include "platform/audio/web/worklet_mixer.h"

namespace Platform {

// The mixer raises a channel count below 1 to 1 itself; _channels must follow the same rule, or
// _out would not match what Mix writes.
WorkletMixer::WorkletMixer(int channels)
    : _mixer(channels),
      _channels(channels < 1 ? 1 : channels),
      _out(VoiceMixer::kBlockFrames * static_cast<size_t>(_channels)) {
    // Reserved up front so that collecting ids during Mix does not allocate on the audio thread.
    _ended.reserve(VoiceMixer::kMostVoices);
    _endedUnmixed.reserve(VoiceMixer::kMostVoices);
}

// The storage starts as silence, and the pointer holds until the id is forgotten or given again.
int16_t* WorkletMixer::ClipStorage(uint32_t id, size_t samples) {
    Forget(id);
    auto clip = std::make_shared<std::vector<int16_t>>(samples);
    _clips[id] = clip;
    return clip->data();
}

void WorkletMixer::Forget(uint32_t id) {
    auto found = _clips.find(id);
    if (found == _clips.end()) return;
    // Must come before the erase, which drops the entry the address is read from. The stopped
    // voices stay in _voices, so the next Mix reports them as ended.
    _mixer.StopAll(found->second.get());
    _clips.erase(found);
}

void WorkletMixer::Play(uint32_t voice, uint32_t clip, bool loop, float gain) {
    auto found = _clips.find(clip);
    const VoiceHandle handle = found == _clips.end() ? VoiceHandle{} : _mixer.Play(found->second, loop, gain);
    // The mixer also refuses when all its voices are busy, and that is reported the same way.
    if (!handle.Valid()) {
        if (_endedUnmixed.size() < _endedUnmixed.capacity()) _endedUnmixed.push_back(voice);
        return;
    }
    // Relies on the page not reusing a live voice id: the new handle would replace the old one and
    // leave that voice out of reach.
    _voices[voice] = handle;
}

void WorkletMixer::Stop(uint32_t voice) {
    auto found = _voices.find(voice);
    if (found == _voices.end()) return;
    _mixer.Stop(found->second);
    // Erased here so that the sweep in Mix does not report it.
    _voices.erase(found);
}

// An id no longer in the map is ignored, as a command may arrive after its voice ended. A paused
// voice still counts as active, so Mix keeps it.
void WorkletMixer::Pause(uint32_t voice) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) _mixer.Pause(found->second);
}

void WorkletMixer::Resume(uint32_t voice) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) _mixer.Resume(found->second);
}

void WorkletMixer::SetGain(uint32_t voice, float gain) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) _mixer.SetGain(found->second, gain);
}

void WorkletMixer::SetPan(uint32_t voice, float pan) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) _mixer.SetPan(found->second, pan);
}

void WorkletMixer::Mix(size_t frames) {
    // Voices that never started are reported with the next block, as if they had ended in it.
    _ended.assign(_endedUnmixed.begin(), _endedUnmixed.end());
    _endedUnmixed.clear();
    // _out holds one block, so a longer request is cut to it. Mixing comes before the sweep so
    // that a voice finishing in this block is reported with it.
    _mixer.Mix(_out.data(), frames < VoiceMixer::kBlockFrames ? frames : VoiceMixer::kBlockFrames);
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (_mixer.IsActive(it->second)) {
            ++it;
            continue;
        }
        if (_ended.size() < _ended.capacity()) _ended.push_back(it->first);
        it = _voices.erase(it);
    }
}

}  // namespace Platform
