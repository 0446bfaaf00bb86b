// AudioStream: one playing sound; keeps its source equal to its own, its group's and the master layer
// combined.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "tessel/audio/audio_group.h"
#include "tessel/audio/audio_settings_layer.h"
#include "tessel/audio/audio_settings_manager.h"
#include "tessel/audio/iaudio_stream.h"

namespace Tessel {

class AudioStream : public Platform::Component, public IAudioStream {
public:
    using Callback = std::function<void()>;

    // Configures one stream and plays it; the stream goes to the caller and the builder is left empty.
    // A stream that is built but never played goes back to its pool when the builder goes.
    class Builder {
    public:
        explicit Builder(Platform::AudioSource* source);
        // Resets the stream at once; it must be an AudioStream.
        explicit Builder(IAudioStream* stream);
        ~Builder() { Dispose(); }
        Builder(Builder&& other) noexcept : _stream(std::exchange(other._stream, {})) {}
        Builder& operator=(Builder&& other) noexcept;
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        Builder& SetClip(std::shared_ptr<Platform::AudioClip> clip);
        Builder& SetGroup(IAudioGroup* group);
        Builder& SetID(std::string id);
        Builder& SetLoop(bool loop);
        Builder& SetVolume(float volume);
        Builder& SetMute(bool mute);
        Builder& SetPause(bool pause);
        Builder& SetOverrideGroupFlags(OverrideSettingsFlag flags);
        Builder& SetOnComplete(Callback callback);
        // The source's stereo pan (-1 left .. 1 right) and its share of gain under a held game (0
        // waits paused with the game, above 0 plays on ducked); a reset puts both back to 0.
        Builder& SetPan(float pan);
        Builder& SetHeldShare(float share);
        IAudioStream* Play();
        void Dispose();

        AudioStream* Stream() const { return _stream.Get(); }

    private:
        Platform::Ref<AudioStream> _stream;
    };

    explicit AudioStream(Platform::AudioSource* source = nullptr);

    // A stream on the source's node, in no pool and no group.
    static AudioStream* CreateFromSource(Platform::AudioSource* source);
    // A builder over a new stream on the source, reset first (loop off, no clip, volume 1).
    static Builder GetBuilder(Platform::AudioSource* source);
    // A pooled stream from the stream factory.
    static Builder GetBuilder();
    // Everything but the clip is optional; without a live source the stream comes from the factory.
    static IAudioStream* Play(
        std::shared_ptr<Platform::AudioClip> clip, Platform::AudioSource* source = nullptr,
        std::optional<float> volume = std::nullopt, IAudioGroup* group = nullptr,
        std::optional<std::string> id = std::string(), std::optional<bool> loop = std::nullopt,
        std::optional<bool> mute = std::nullopt, std::optional<bool> pause = std::nullopt,
        std::optional<OverrideSettingsFlag> overrideGroupFlags = std::nullopt, Callback onComplete = nullptr);

    // IAudioStream.
    const std::optional<std::string>& ID() const override { return _id; }
    bool Loop() const override;
    const std::shared_ptr<Platform::AudioClip>& Clip() const override;
    IAudioGroup* Group() const override { return _group; }
    OverrideSettingsFlag OverrideGroupFlags() const override { return _overrideGroupFlags; }
    IAudioSettingsLayer& Settings() override { return _settings; }

    void SetID(std::optional<std::string> id) { _id = std::move(id); }
    void SetLoop(bool loop);
    void SetClip(std::shared_ptr<Platform::AudioClip> clip);
    void SetOverrideGroupFlags(OverrideSettingsFlag flags);
    Platform::AudioSource* Source() const { return _source.Get(); }
    AudioSettingsLayer& OwnSettings() { return _settings; }

    // Leaves the old group (and its layer), joins the new one; does not re-apply the settings.
    void SetGroup(IAudioGroup* group);
    void SubscribeSettings();
    void UnsubscribeSettings();
    void Play();
    void Stop();
    void SetOnComplete(Callback callback);
    void Reset();
    void InternalUpdate();
    void InvokeComplete();

    // Change handlers: each recomputes its own aspect from the layers and ignores the value carried.
    void OnVolumeChanged(float volume);
    void OnMute(bool mute);
    void OnPause(bool pause);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioGroup;
    // The group is going away: drop the link without touching it.
    void ForgetGroup(const IAudioGroup* group);

    float CombinedVolume() const;
    bool CombinedMute() const;
    bool CombinedPause() const;
    void ApplyPause(bool pause);
    const IAudioSettingsLayer* GroupLayerFor(OverrideSettingsFlag bit) const;
    const IAudioSettingsLayer* MasterLayer() const;

    bool _pause = false;
    std::optional<std::string> _id;
    Platform::Ref<Platform::AudioSource> _source;
    AudioSettingsLayer _settings;
    IAudioGroup* _group = nullptr;
    OverrideSettingsFlag _overrideGroupFlags = OverrideSettingsFlag::None;
    std::vector<Callback> _onComplete;

    bool _ownSubscribed = false;
    Platform::Ref<AudioSettingsManager> _masterSubscribed;  // the master whose layer we listen to
};

}  // namespace Tessel
