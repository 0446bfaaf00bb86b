// MusicPlayer: the tune of the setting being played, looping in the framework's music group, faded
// across a change of setting, ducked under a full-screen advert and paused while the window is away.
#pragma once

#include <array>
#include <future>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Tessel {
class AudioStream;
}

namespace Game {

class MusicPlayer : public Platform::Component {
public:
    static constexpr int kTunes = 5;
    // The music's own volume: under the effects, which play at up to 1.
    static constexpr float kLevel = 0.3f;
    // Seconds of real time for a tune to fade in or out.
    static constexpr float kFadeSeconds = 1.5f;
    // What is left of the music under a full-screen advert.
    static constexpr float kHeldShare = 0.3f;

    using TuneMaker = Platform::PcmSound (*)();
    // Set in the scene, by LevelSetting value. A tune's samples are made on a thread of its own when
    // its setting first comes up, but never before the first level stands on the field (where there
    // are no threads, once a level stands), and let go once another tune has faded it out.
    std::array<TuneMaker, kTunes> tunes{};

    // The game scene's player, or null.
    static MusicPlayer* Instance();
    // The setting whose tune is playing or fading in; -1 for none.
    int Playing() const { return _playing; }
    Tessel::AudioStream* Stream() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnApplicationPaused(bool paused);
    // The tune's clip once its samples are made, else null (and its making started).
    std::shared_ptr<Platform::AudioClip> ClipWhenReady(int tune, bool mayWait);
    void StartTune(int tune, const std::shared_ptr<Platform::AudioClip>& clip);
    void FadeOutPlaying();
    void LetGoOf(int tune);

    static Platform::Ref<MusicPlayer> _instance;
    std::array<std::future<Platform::PcmSound>, kTunes> _samples;
    std::array<std::shared_ptr<Platform::AudioClip>, kTunes> _clips{};
    Platform::Ref<Tessel::AudioStream> _stream;
    Platform::Ref<Tessel::AudioStream> _fading;
    int _playing = -1;
    int _fadingTune = -1;
    int _wanted = -1;
    bool _subscribed = false;
    bool _levelStood = false;
};

}  // namespace Game
