// AudioGroupManager: the registry that owns every audio group, made on first request by name.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "tessel/audio/audio_group.h"

namespace Tessel {

// Declares the group registry as an interface and the component that implements it. Callers get
// the interface through the static Instance, ask for a group by name or search the streams of all
// groups at once. The component owns the groups and hands out plain pointers, which must not be
// deleted or used after it is gone.
class IAudioGroupManager {
public:
    virtual ~IAudioGroupManager() = default;
    virtual IAudioGroup* DefaultGroup() const = 0;
    virtual IAudioGroup* MusicGroup() const = 0;
    // Not const, unlike the stream queries, because an unknown name adds a group.
    virtual IAudioGroup* GetGroup(std::optional<std::string_view> id) = 0;
    virtual IAudioStream* GetStream(std::optional<std::string_view> id) const = 0;
    virtual IAudioStream* GetStreamByClip(const Platform::AudioClip* clip) const = 0;
    virtual IAudioStream* GetStreamByClip(std::optional<std::string_view> clipName) const = 0;
    // Never none: an empty list when the argument is absent or nothing matches.
    virtual std::vector<IAudioStream*> GetStreams(std::optional<std::string_view> id) const = 0;
    virtual std::vector<IAudioStream*> GetStreamsByClip(const Platform::AudioClip* clip) const = 0;
    virtual std::vector<IAudioStream*> GetStreamsByClip(std::optional<std::string_view> clipName) const = 0;
};

class AudioGroupManager : public Platform::Component, public IAudioGroupManager {
public:
    struct Constants {
        // GetGroup with this name returns the same group as MusicGroup once Init has run.
        static constexpr std::string_view MusicGroupID = "Music";
        static constexpr std::string_view DefaultGroupID = "Default";
    };

    // Null until a manager has claimed the place, so test it before use.
    static IAudioGroupManager* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;
    // Awake calls this after a successful claim; until then DefaultGroup and MusicGroup return
    // nullptr.
    void Init();

    IAudioGroup* DefaultGroup() const override { return _defaultGroup; }
    IAudioGroup* MusicGroup() const override { return _musicGroup; }
    // Exact, case-sensitive names; none (and nothing made) for an absent id.
    IAudioGroup* GetGroup(std::optional<std::string_view> id) override;
    IAudioStream* GetStream(std::optional<std::string_view> id) const override;
    IAudioStream* GetStreamByClip(const Platform::AudioClip* clip) const override;
    IAudioStream* GetStreamByClip(std::optional<std::string_view> clipName) const override;
    std::vector<IAudioStream*> GetStreams(std::optional<std::string_view> id) const override;
    std::vector<IAudioStream*> GetStreamsByClip(const Platform::AudioClip* clip) const override;
    std::vector<IAudioStream*> GetStreamsByClip(std::optional<std::string_view> clipName) const override;

    // Counts the two groups from Init as well: one further new name makes it 3.
    size_t GroupCount() const { return _groups.size(); }

private:
    // Both templates are defined in the source file, so they can be used only there.
    template <class Query>
    IAudioStream* FirstAnswer(Query&& query) const;
    template <class Query>
    std::vector<IAudioStream*> AllAnswers(Query&& query) const;

    static AudioGroupManager* _instance;
    // In order of creation, which is also the search order; no method here removes a group.
    std::vector<std::unique_ptr<AudioGroup>> _groups;
    // Points into _groups, which owns the object, as does _defaultGroup.
    IAudioGroup* _musicGroup = nullptr;
    IAudioGroup* _defaultGroup = nullptr;
};

}  // namespace Tessel
