// The sound worklet's WebAssembly module: one WorkletMixer behind plain C entry points, so the
// worklet's script can call the very mixer the desktop runs.
#include <cstdint>

#include "platform/audio/web/worklet_mixer.h"

namespace {
Platform::WorkletMixer* gMixer = nullptr;
}

extern "C" {

int mixer_open(int channels) {
    if (!gMixer) gMixer = new Platform::WorkletMixer(channels);
    return 1;
}
int16_t* mixer_clip(uint32_t id, uint32_t samples) {
    return gMixer->ClipStorage(id, samples);
}
void mixer_forget(uint32_t id) {
    gMixer->Forget(id);
}
void mixer_play(uint32_t voice, uint32_t clip, int loop, float gain) {
    gMixer->Play(voice, clip, loop != 0, gain);
}
void mixer_stop(uint32_t voice) {
    gMixer->Stop(voice);
}
void mixer_pause(uint32_t voice) {
    gMixer->Pause(voice);
}
void mixer_resume(uint32_t voice) {
    gMixer->Resume(voice);
}
void mixer_gain(uint32_t voice, float gain) {
    gMixer->SetGain(voice, gain);
}
void mixer_pan(uint32_t voice, float pan) {
    gMixer->SetPan(voice, pan);
}
// Mixes `frames` frames; the interleaved samples are at mixer_output().
void mixer_mix(uint32_t frames) {
    gMixer->Mix(frames);
}
const int16_t* mixer_output() {
    return gMixer->Output();
}
uint32_t mixer_ended_count() {
    return static_cast<uint32_t>(gMixer->Ended().size());
}
const uint32_t* mixer_ended() {
    return gMixer->Ended().data();
}
}
