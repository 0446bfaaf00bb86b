// IAudioStream: the read-only view of one playing sound, as groups and callers see it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "tessel/audio/audio_settings_layer.h"
#include "tessel/audio/override_settings_flag.h"

namespace Tessel {

class IAudioGroup;

class IAudioStream : public IAudioSettingsContainer {
public:
    // None until a caller names the stream.
    virtual const std::optional<std::string>& ID() const = 0;
    virtual bool Loop() const = 0;
    virtual const std::shared_ptr<Platform::AudioClip>& Clip() const = 0;
    virtual IAudioGroup* Group() const = 0;
    virtual OverrideSettingsFlag OverrideGroupFlags() const = 0;
};

}  // namespace Tessel
