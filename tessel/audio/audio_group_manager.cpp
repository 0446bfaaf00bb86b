// AudioGroupManager: single instance, groups by name and queries across every group.
#include "tessel/audio/audio_group_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "tessel/service_instance.h"

namespace Tessel {

// Creates groups by name on demand and runs stream queries over all of them. Awake claims the
// single instance and then calls Init, which makes the two standard groups. The const queries pass
// their argument to each group through FirstAnswer or AllAnswers and, unlike GetGroup, create
// nothing.
AudioGroupManager* AudioGroupManager::_instance = nullptr;

void AudioGroupManager::Awake() {
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::DeactivateAndDestroy)) return;
    Init();
}

void AudioGroupManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

// On a fresh manager this puts Music before Default in the list, and queries search in that order.
// Running it again finds the same two groups.
void AudioGroupManager::Init() {
    _musicGroup = GetGroup(Constants::MusicGroupID);
    _defaultGroup = GetGroup(Constants::DefaultGroupID);
}

IAudioGroup* AudioGroupManager::GetGroup(std::optional<std::string_view> id) {
    if (!id) return nullptr;
    for (const auto& group : _groups)
        if (group->ID() == *id) return group.get();
    // The list holds pointers to the groups, so its growth does not move a group and pointers
    // handed out earlier stay valid.
    _groups.push_back(std::make_unique<AudioGroup>(std::string(*id)));
    return _groups.back().get();
}

// Stops at the first group with an answer, so when two groups hold a match, the one created
// earlier wins.
template <class Query>
IAudioStream* AudioGroupManager::FirstAnswer(Query&& query) const {
    for (const auto& group : _groups)
        if (IAudioStream* s = query(*group)) return s;
    return nullptr;
}

// Joins the lists in group order, each in its own joining order. A nullopt from a group is
// skipped, which turns an absent argument into an empty list.
template <class Query>
std::vector<IAudioStream*> AudioGroupManager::AllAnswers(Query&& query) const {
    std::vector<IAudioStream*> out;
    for (const auto& group : _groups)
        if (auto found = query(*group)) out.insert(out.end(), found->begin(), found->end());
    return out;
}

IAudioStream* AudioGroupManager::GetStream(std::optional<std::string_view> id) const {
    return FirstAnswer([&](const AudioGroup& g) { return g.GetStream(id); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(const Platform::AudioClip* clip) const {
    return FirstAnswer([&](const AudioGroup& g) { return g.GetStreamByClip(clip); });
}

IAudioStream* AudioGroupManager::GetStreamByClip(std::optional<std::string_view> clipName) const {
    return FirstAnswer([&](const AudioGroup& g) { return g.GetStreamByClip(clipName); });
}

std::vector<IAudioStream*> AudioGroupManager::GetStreams(std::optional<std::string_view> id) const {
    return AllAnswers([&](const AudioGroup& g) { return g.GetStreams(id); });
}

std::vector<IAudioStream*> AudioGroupManager::GetStreamsByClip(const Platform::AudioClip* clip) const {
    return AllAnswers([&](const AudioGroup& g) { return g.GetStreamsByClip(clip); });
}

std::vector<IAudioStream*> AudioGroupManager::GetStreamsByClip(
    std::optional<std::string_view> clipName) const {
    return AllAnswers([&](const AudioGroup& g) { return g.GetStreamsByClip(clipName); });
}

}  // namespace Tessel
