// AnimationClip: sorted keys and their interpolation.
#include "platform/animation/animation_clip.h"

#include <algorithm>

namespace Platform {
namespace {

// Stores keyframes per node path and channel, sorted by time, and samples them. The Add methods
// find or create the path's track and place the key through Insert; that order is what lets Locate
// use a binary search. Both Sample overloads share Locate, which gives a key index and a blend
// towards the following key. Keys with equal times stay in the order they were added, so the later
// one wins from that moment on, making a sudden step.
template <class T>
void Insert(std::vector<Keyframe<T>>& keys, float time, const T& value) {
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<T>& k) { return t < k.time; });
    keys.insert(at, Keyframe<T>{time, value});
}

// Index of the last key at or before `time` and the blend towards the next one.
template <class T>
size_t Locate(const std::vector<Keyframe<T>>& keys, float time, float& blend) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    if (next == keys.begin()) {
        blend = 0;
        return 0;
    }
    const size_t i = size_t(next - keys.begin()) - 1;
    if (next == keys.end()) {
        blend = 0;
        return i;
    }
    // With keys at 0, 1 and 3 and a time of 1.5, i is 1, the span is 2 and the blend 0.25.
    const float span = next->time - keys[i].time;
    blend = span > 0 ? (time - keys[i].time) / span : 0;
    return i;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length > 0 ? length : 0), _loop(loop) {}

// The reference lasts only until another new path is added, as the vector may then move its
// tracks.
AnimationTrack& AnimationClip::Track(std::string_view path) {
    for (auto& t : _tracks)
        if (t.path == path) return t;
    _tracks.push_back(AnimationTrack{std::string(path), {}, {}, {}});
    return _tracks.back();
}

AnimationClip& AnimationClip::AddPosition(std::string_view path, float time, const Vector3& value) {
    Insert(Track(path).positions, time, value);
    return *this;
}

AnimationClip& AnimationClip::AddRotation(std::string_view path, float time, const Quaternion& value) {
    // Spherical interpolation expects unit quaternions, so the key is normalised once here rather
    // than at each sample.
    Insert(Track(path).rotations, time, glm::normalize(value));
    return *this;
}

AnimationClip& AnimationClip::AddScale(std::string_view path, float time, const Vector3& value) {
    Insert(Track(path).scales, time, value);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    auto at = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const AnimationEventKey& k) { return t < k.time; });
    _events.insert(at, AnimationEventKey{time, std::move(name)});
    return *this;
}

Vector3 AnimationClip::Sample(const std::vector<Keyframe<Vector3>>& keys, float time) {
    if (keys.empty()) return Vector3(0.0f);
    float blend;
    const size_t i = Locate(keys, time, blend);
    // A blend of 0 also stands for "no next key", so keys[i + 1] is read only when it exists.
    return blend > 0 ? Lerp(keys[i].value, keys[i + 1].value, blend) : keys[i].value;
}

Quaternion AnimationClip::Sample(const std::vector<Keyframe<Quaternion>>& keys, float time) {
    if (keys.empty()) return IdentityRotation();
    float blend;
    const size_t i = Locate(keys, time, blend);
    return blend > 0 ? glm::slerp(keys[i].value, keys[i + 1].value, blend) : keys[i].value;
}

}  // namespace Platform
