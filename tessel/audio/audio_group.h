// AudioGroup: a named set of sound streams sharing one settings layer, searchable by ID and by clip.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "tessel/audio/audio_settings_layer.h"
#include "tessel/audio/iaudio_stream.h"

namespace Tessel {

// Absent arguments (nullopt, nullptr) give none; queries scan the streams in the order they joined.
class IAudioGroup : public IAudioSettingsContainer {
public:
    virtual const std::string& ID() const = 0;
    virtual IAudioStream* GetStream(std::optional<std::string_view> id) const = 0;
    virtual IAudioStream* GetStreamByClip(const Platform::AudioClip* clip) const = 0;
    virtual IAudioStream* GetStreamByClip(std::optional<std::string_view> clipName) const = 0;
    virtual std::optional<std::vector<IAudioStream*>> GetStreams(
        std::optional<std::string_view> id) const = 0;
    virtual std::optional<std::vector<IAudioStream*>> GetStreamsByClip(
        const Platform::AudioClip* clip) const = 0;
    virtual std::optional<std::vector<IAudioStream*>> GetStreamsByClip(
        std::optional<std::string_view> clipName) const = 0;
};

class AudioGroup : public IAudioGroup {
public:
    explicit AudioGroup(std::string id = "");
    // Streams still listed forget the group, so none keeps a link to a layer that is gone.
    ~AudioGroup() override;
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    const std::string& ID() const override { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    IAudioSettingsLayer& Settings() override { return _settings; }

    // No duplicate test: a stream's own group change keeps it in one group only.
    void Add(IAudioStream* stream);
    bool Remove(IAudioStream* stream);
    const std::vector<IAudioStream*>& Streams() const { return _streams; }

    IAudioStream* GetStream(std::optional<std::string_view> id) const override;
    IAudioStream* GetStreamByClip(const Platform::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(std::optional<std::string_view> clipName) const override;
    std::optional<std::vector<IAudioStream*>> GetStreams(std::optional<std::string_view> id) const override;
    std::optional<std::vector<IAudioStream*>> GetStreamsByClip(
        const Platform::AudioClip* clip) const override;
    std::optional<std::vector<IAudioStream*>> GetStreamsByClip(
        std::optional<std::string_view> clipName) const override;

private:
    template <class Match>
    IAudioStream* First(Match&& match) const;
    template <class Match>
    std::vector<IAudioStream*> All(Match&& match) const;

    std::string _id;
    std::vector<IAudioStream*> _streams;
    AudioSettingsLayer _settings;
};

}  // namespace Tessel
