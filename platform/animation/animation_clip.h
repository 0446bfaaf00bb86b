// AnimationClip: keyframed local position, rotation and scale of named nodes, and named events in time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace Platform {

template <class T>
struct Keyframe {
    float time;
    T value;
};

// The keys of one node, found by its slash-separated path below the animator's node ("" = that node).
struct AnimationTrack {
    std::string path;
    std::vector<Keyframe<Vector3>> positions;
    std::vector<Keyframe<Quaternion>> rotations;
    std::vector<Keyframe<Vector3>> scales;
};

struct AnimationEventKey {
    float time;
    std::string name;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }

    // Keys may be added in any order; each channel is kept sorted by time.
    AnimationClip& AddPosition(std::string_view path, float time, const Vector3& value);
    AnimationClip& AddRotation(std::string_view path, float time, const Quaternion& value);
    AnimationClip& AddScale(std::string_view path, float time, const Vector3& value);
    AnimationClip& AddEvent(float time, std::string name);

    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    const std::vector<AnimationEventKey>& Events() const { return _events; }

    // Values between keys are interpolated (spherically for rotations); outside them the nearest holds.
    static Vector3 Sample(const std::vector<Keyframe<Vector3>>& keys, float time);
    static Quaternion Sample(const std::vector<Keyframe<Quaternion>>& keys, float time);

private:
    AnimationTrack& Track(std::string_view path);

    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEventKey> _events;
};

}  // namespace Platform
