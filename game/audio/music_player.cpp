// MusicPlayer: one looping stream per tune in the music group, crossfaded on the layers' volume tweens.
#include "game/audio/music_player.h"

#include <chrono>
#include <string>

#include "game/core/match_state.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/beside.h"
#include "platform/engine/engine.h"
#include "tessel/audio/audio_container_extensions.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_stream.h"
#include "tessel/audio/audio_stream_manager.h"

namespace Game {

Platform::Ref<MusicPlayer> MusicPlayer::_instance;

MusicPlayer* MusicPlayer::Instance() {
    return _instance.Get();
}

Tessel::AudioStream* MusicPlayer::Stream() const {
    return _stream.Get();
}

void MusicPlayer::Awake() {
    _instance = Platform::Ref<MusicPlayer>(this);
    if (Platform::Engine* engine = Platform::Engine::Current()) {
        engine->ApplicationPaused.Subscribe(this, &MusicPlayer::OnApplicationPaused);
        _subscribed = true;
    }
}

void MusicPlayer::OnDestroy() {
    if (_instance.Is(this)) _instance.Reset();
    if (_subscribed)
        if (Platform::Engine* engine = Platform::Engine::Current())
            engine->ApplicationPaused.Unsubscribe(this, &MusicPlayer::OnApplicationPaused);
    OnApplicationPaused(false);
    // The streams belong to the framework's pool, which outlives the scene: they go back to it.
    if (Tessel::AudioStream* s = _fading.Get()) s->Stop();
    if (Tessel::AudioStream* s = _stream.Get()) s->Stop();
}

void MusicPlayer::OnApplicationPaused(bool paused) {
    // The window is away (another window took the focus, or it was minimised): the tune waits for it.
    if (Tessel::IAudioGroupManager* groups = Tessel::AudioGroupManager::Instance())
        Tessel::AudioContainerExtensions::SetPause(groups->MusicGroup(), paused);
}

std::shared_ptr<Platform::AudioClip> MusicPlayer::ClipWhenReady(int tune, bool mayWait) {
    const auto index = static_cast<size_t>(tune);
    if (_clips[index]) return _clips[index];
    if (!_samples[index].valid()) _samples[index] = Platform::StartBeside(tunes[index]);
    const std::future_status status = _samples[index].wait_for(std::chrono::seconds(0));
    // Where it was not started on a thread, it is made here: only while the level stands still.
    if (status == std::future_status::timeout || (status == std::future_status::deferred && !mayWait))
        return nullptr;
    _clips[index] = Platform::AudioClip::FromPcm(_samples[index].get());
    return _clips[index];
}

void MusicPlayer::Update() {
    const MatchState* game = MatchState::Current();
    // Without the framework's streams and groups the music could not play, and without a sound output
    // (a headless run) nobody hears it: it is not even made.
    const Platform::AudioSystem* audio = Platform::AudioSystem::Current();
    if (!game || !audio || !audio->HasOutput() || !Tessel::AudioStreamManager::Instance() ||
        !Tessel::AudioGroupManager::Instance())
        return;
    const GameState state = game->GetGameState();
    // The tune follows the setting being built: a win moves the saved setting on at once, but the
    // field it belongs to comes with the next level.
    if (state == GameState::Start || _wanted < 0) _wanted = static_cast<int>(game->CurrentLevelSetting());
    // The first tune is begun once the first level stands on the field: a start has better things to
    // do with the machine than a minute of music nobody hears before the first frame.
    if (state != GameState::Start) _levelStood = true;
    if (!_levelStood) return;

    if (Tessel::AudioStream* fading = _fading.Get(); fading && fading->Settings().Volume() <= 1e-3f) {
        const int tune = _fadingTune;
        fading->Stop();
        LetGoOf(tune);
    }
    if (_wanted == _playing || _wanted < 0 || _wanted >= kTunes || !tunes[static_cast<size_t>(_wanted)])
        return;
    const std::shared_ptr<Platform::AudioClip> clip = ClipWhenReady(_wanted, state != GameState::Start);
    if (!clip) return;
    FadeOutPlaying();
    StartTune(_wanted, clip);
}

void MusicPlayer::StartTune(int tune, const std::shared_ptr<Platform::AudioClip>& clip) {
    Tessel::IAudioGroupManager* groups = Tessel::AudioGroupManager::Instance();
    if (!groups || !Tessel::AudioStreamManager::Instance()) return;
    const Platform::Ref<MusicPlayer> self(this);
    Tessel::AudioStream::Builder builder = Tessel::AudioStream::GetBuilder();
    Tessel::AudioStream* stream = builder.Stream();
    if (!stream) return;
    // A stream that ends by itself (no voice was free for it) is tried again on the next frame.
    builder.SetClip(clip)
        .SetGroup(groups->MusicGroup())
        .SetID(std::string("Music"))
        .SetLoop(true)
        .SetVolume(0)
        .SetHeldShare(kHeldShare)
        .SetOnComplete([self, stream] {
            MusicPlayer* player = self.Get();
            if (!player) return;
            if (player->_stream.Is(stream)) {
                player->_stream.Reset();
                player->_playing = -1;
            }
            if (player->_fading.Is(stream)) {
                player->_fading.Reset();
                player->_fadingTune = -1;
            }
        })
        .Play();
    _stream = Platform::Ref<Tessel::AudioStream>(stream);
    _playing = tune;
    Tessel::AudioContainerExtensions::TweenVolume(stream, kLevel, kFadeSeconds);
}

void MusicPlayer::FadeOutPlaying() {
    // A third tune before the last fade ended: the oldest goes at once.
    if (Tessel::AudioStream* oldest = _fading.Get()) {
        const int tune = _fadingTune;
        oldest->Stop();
        LetGoOf(tune);
    }
    Tessel::AudioStream* playing = _stream.Get();
    if (!playing) return;
    _fading = _stream;
    _fadingTune = _playing;
    _stream.Reset();
    _playing = -1;
    Tessel::AudioContainerExtensions::TweenVolume(playing, 0.0f, kFadeSeconds);
}

void MusicPlayer::LetGoOf(int tune) {
    // A minute of samples is worth keeping only for the tune that may come back at once.
    if (tune < 0 || tune >= kTunes || tune == _playing || tune == _wanted) return;
    _clips[static_cast<size_t>(tune)].reset();
}

}  // namespace Game
