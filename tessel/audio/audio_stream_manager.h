// AudioStreamManager: the stream factory; keeps ready sound streams in a pool and hands out builders over
// them.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "tessel/audio/audio_stream.h"
#include "tessel/pools/pool.h"

namespace Tessel {

class IAudioStreamManager {
public:
    virtual ~IAudioStreamManager() = default;
    virtual AudioStream::Builder GetStreamBuilder() = 0;
};

class AudioStreamManager : public Platform::Component, public IAudioStreamManager {
public:
    static constexpr int kInitialStreams = 10;

    static IAudioStreamManager* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;
    void Init();

    // A reset stream from the pool; its first completion callback gives it back to the pool.
    AudioStream::Builder GetStreamBuilder() override;

    Pool* StreamPool() const { return _audioStreamPool.Get(); }

private:
    static AudioStreamManager* _instance;
    Platform::Ref<Pool> _audioStreamPool;
};

}  // namespace Tessel
