// AudioStreamExtensions: fluent changes of a stream that hand the stream back.
#pragma once

#include <string>

#include "tessel/audio/audio_stream.h"

namespace Tessel {

// A missing stream logs "Stream not found." and changes nothing.
class AudioStreamExtensions {
public:
    static IAudioStream* SetID(IAudioStream* stream, std::string id);
    static IAudioStream* SetOnComplete(IAudioStream* stream, AudioStream::Callback callback);
    static IAudioStream* SetOverrideGroupFlags(IAudioStream* stream, OverrideSettingsFlag flags);
    static void Stop(IAudioStream* stream);
};

}  // namespace Tessel
