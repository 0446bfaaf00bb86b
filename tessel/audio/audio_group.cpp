// AudioGroup: membership and the queries by ID, clip and clip name.
#include "tessel/audio/audio_group.h"

#include <algorithm>

#include "tessel/audio/audio_stream.h"

namespace Tessel {
namespace {

// Keeps a list of stream pointers in joining order, without deleting the streams, and answers
// queries by scanning it. The public queries refuse an absent argument, then hand a match test to
// First for one stream or to All for a list. A stream without an ID or a clip fails the
// corresponding tests by ID or clip name.
bool HasId(const IAudioStream* s, std::string_view id) {
    return s->ID() && *s->ID() == id;
}
bool HasClipNamed(const IAudioStream* s, std::string_view name) {
    return s->Clip() && s->Clip()->Name() == name;
}

}  // namespace

AudioGroup::AudioGroup(std::string id) : _id(std::move(id)) {}

// ForgetGroup is reached through AudioStream, so other implementations are passed over. It must
// not call Remove on this group, because erasing would invalidate the running loop.
AudioGroup::~AudioGroup() {
    for (IAudioStream* stream : _streams)
        if (auto* concrete = dynamic_cast<AudioStream*>(stream)) concrete->ForgetGroup(this);
}

void AudioGroup::Add(IAudioStream* stream) {
    _streams.push_back(stream);
}

// Erases the first entry found and keeps the order of the rest; false means the stream was not
// listed.
bool AudioGroup::Remove(IAudioStream* stream) {
    auto it = std::find(_streams.begin(), _streams.end(), stream);
    if (it == _streams.end()) return false;
    _streams.erase(it);
    return true;
}

template <class Match>
IAudioStream* AudioGroup::First(Match&& match) const {
    for (IAudioStream* s : _streams)
        if (match(s)) return s;
    return nullptr;
}

// The result is a snapshot: a later Add or Remove does not change it.
template <class Match>
std::vector<IAudioStream*> AudioGroup::All(Match&& match) const {
    std::vector<IAudioStream*> out;
    for (IAudioStream* s : _streams)
        if (match(s)) out.push_back(s);
    return out;
}

IAudioStream* AudioGroup::GetStream(std::optional<std::string_view> id) const {
    if (!id) return nullptr;
    return First([&](const IAudioStream* s) { return HasId(s, *id); });
}

IAudioStream* AudioGroup::GetStreamByClip(const Platform::AudioClip* clip) const {
    // Without this test a null clip would match the streams that have no clip.
    if (!clip) return nullptr;
    // Compares the clip object itself, so another clip with the same name does not match.
    return First([&](const IAudioStream* s) { return s->Clip().get() == clip; });
}

IAudioStream* AudioGroup::GetStreamByClip(std::optional<std::string_view> clipName) const {
    if (!clipName) return nullptr;
    return First([&](const IAudioStream* s) { return HasClipNamed(s, *clipName); });
}

std::optional<std::vector<IAudioStream*>> AudioGroup::GetStreams(std::optional<std::string_view> id) const {
    // nullopt marks an absent ID, while an ID that matches nothing gives an empty list.
    if (!id) return std::nullopt;
    return All([&](const IAudioStream* s) { return HasId(s, *id); });
}

std::optional<std::vector<IAudioStream*>> AudioGroup::GetStreamsByClip(
    const Platform::AudioClip* clip) const {
    if (!clip) return std::nullopt;
    return All([&](const IAudioStream* s) { return s->Clip().get() == clip; });
}

std::optional<std::vector<IAudioStream*>> AudioGroup::GetStreamsByClip(
    std::optional<std::string_view> clipName) const {
    if (!clipName) return std::nullopt;
    return All([&](const IAudioStream* s) { return HasClipNamed(s, *clipName); });
}

}  // namespace Tessel
