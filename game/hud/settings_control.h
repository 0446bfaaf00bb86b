// SettingsControl: the player's sound, music and vibration switches on the game screen, saved across
// restarts.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Game {

// Sound off mutes the framework's master audio layer, so every group and stream goes quiet at once;
// music off mutes only the framework's music group (whose volume is the framework's saved music
// volume, where one was saved); vibration off switches the haptics facade off, so no part of the
// game vibrates. Each switch is written to the saved values the moment it changes and applied again
// when the control is created.
class SettingsControl : public Platform::Component {
public:
    // Saved as 1 (on) or 0 (off); absent means on.
    static constexpr std::string_view kSoundKey = "SoundOn";
    static constexpr std::string_view kMusicKey = "MusicOn";
    static constexpr std::string_view kVibrationKey = "VibrationOn";

    // Scene wiring. The gear opens and closes `menu`; the three switches show their state by sprite.
    Platform::Ref<Platform::Button> menuButton;
    Platform::Ref<Platform::Node> menu;
    Platform::Ref<Platform::Button> soundButton;
    Platform::Ref<Platform::Image> soundIcon;
    Platform::Sprite soundOnSprite, soundOffSprite;
    Platform::Ref<Platform::Button> musicButton;
    Platform::Ref<Platform::Image> musicIcon;
    Platform::Sprite musicOnSprite, musicOffSprite;
    Platform::Ref<Platform::Button> vibrationButton;
    Platform::Ref<Platform::Image> vibrationIcon;
    Platform::Sprite vibrationOnSprite, vibrationOffSprite;

    bool SoundOn() const { return _soundOn; }
    bool MusicOn() const { return _musicOn; }
    bool VibrationOn() const { return _vibrationOn; }
    // Apply, save and show the choice.
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    void SetVibrationOn(bool on);
    void ToggleSound() { SetSoundOn(!_soundOn); }
    void ToggleMusic() { SetMusicOn(!_musicOn); }
    void ToggleVibration() { SetVibrationOn(!_vibrationOn); }
    void ToggleMenu();

    // Reads the saved choices and applies them before anything plays; connects the buttons.
    void Awake() override;
    void OnDestroy() override;

private:
    static bool ReadSwitch(std::string_view key, std::string_view what);
    void ApplySound() const;
    void ApplyMusic() const;
    void ApplyVibration() const;
    void ShowState();

    bool _soundOn = true;
    bool _musicOn = true;
    bool _vibrationOn = true;
    Platform::HandlerId _menuClick, _soundClick, _musicClick, _vibrationClick;
};

}  // namespace Game
