// SettingsControl: the switches go through the framework's master layer, music group and haptics facade.
#include "game/hud/settings_control.h"

#include <cstdint>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/storage/prefs.h"
#include "tessel/audio/audio_container_extensions.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_settings_manager.h"
#include "tessel/data/data_container.h"
#include "tessel/data/data_manager.h"
#include "tessel/haptics/cross_platform_taptic.h"

namespace Game {

// Yields the saved state of one switch. An absent key means on, 1 gives true and 0 gives false; a
// stored 2 logs a warning and gives true. Nothing is written here, so a bad value survives until a
// setter overwrites it.
bool SettingsControl::ReadSwitch(std::string_view key, std::string_view what) {
    if (!Platform::Prefs::HasKey(key)) return true;
    // The key is known to exist by now, so getting the INT32_MIN fallback back is taken to mean
    // the stored value is not a number.
    const int32_t value = Platform::Prefs::GetInt(key, INT32_MIN);
    if (value == 0 || value == 1) return value == 1;
    // A damaged or foreign value: play on with the switch on and leave the value until the player
    // next flips the switch.
    const std::string shown = value == INT32_MIN ? "a value that is not a number" : std::to_string(value);
    Platform::Log::Warning("Saved setting \"" + std::string(key) + "\" holds " + shown + ", not 0 or 1; " +
                           std::string(what) + " stays on");
    return true;
}

// The three fields must be read before the Apply calls and ShowState, which take their input from
// them. The setters are bypassed on purpose: they would save, turning an absent or damaged value
// into a stored 1.
void SettingsControl::Awake() {
    _soundOn = ReadSwitch(kSoundKey, "sound");
    _musicOn = ReadSwitch(kMusicKey, "music");
    _vibrationOn = ReadSwitch(kVibrationKey, "vibration");
    ApplySound();
    ApplyMusic();
    ApplyVibration();
    // The handlers hold this Ref instead of a bare `this` and check it on each click, so a click
    // that finds the control gone does nothing.
    const Platform::Ref<SettingsControl> self(this);
    if (Platform::Button* b = menuButton.Get())
        _menuClick = b->onClick.Subscribe([self] {
            if (SettingsControl* s = self.Get()) s->ToggleMenu();
        });
    if (Platform::Button* b = soundButton.Get())
        _soundClick = b->onClick.Subscribe([self] {
            if (SettingsControl* s = self.Get()) s->ToggleSound();
        });
    if (Platform::Button* b = musicButton.Get())
        _musicClick = b->onClick.Subscribe([self] {
            if (SettingsControl* s = self.Get()) s->ToggleMusic();
        });
    if (Platform::Button* b = vibrationButton.Get())
        _vibrationClick = b->onClick.Subscribe([self] {
            if (SettingsControl* s = self.Get()) s->ToggleVibration();
        });
    ShowState();
}

// Undoes the subscriptions made in Awake, using the ids kept there. Each button is looked up again
// because it may be unset or already gone.
void SettingsControl::OnDestroy() {
    if (Platform::Button* b = menuButton.Get()) b->onClick.Unsubscribe(_menuClick);
    if (Platform::Button* b = soundButton.Get()) b->onClick.Unsubscribe(_soundClick);
    if (Platform::Button* b = musicButton.Get()) b->onClick.Unsubscribe(_musicClick);
    if (Platform::Button* b = vibrationButton.Get()) b->onClick.Unsubscribe(_vibrationClick);
}

// Saves even when the state is unchanged, which also replaces a damaged stored value with 0 or 1.
// The field is set first because ApplySound and ShowState read it.
void SettingsControl::SetSoundOn(bool on) {
    _soundOn = on;
    Platform::Prefs::SetInt(kSoundKey, on ? 1 : 0);
    ApplySound();
    ShowState();
}

void SettingsControl::SetMusicOn(bool on) {
    _musicOn = on;
    Platform::Prefs::SetInt(kMusicKey, on ? 1 : 0);
    ApplyMusic();
    ShowState();
}

void SettingsControl::SetVibrationOn(bool on) {
    _vibrationOn = on;
    Platform::Prefs::SetInt(kVibrationKey, on ? 1 : 0);
    ApplyVibration();
    ShowState();
}

void SettingsControl::ToggleMenu() {
    if (Platform::Node* m = menu.Get()) m->SetActive(!m->ActiveSelf());
}

void SettingsControl::ApplySound() const {
    Tessel::AudioContainerExtensions::SetMute(Tessel::AudioSettingsManager::InstanceComponent(), !_soundOn);
}

// Without a group manager this does nothing: the choice stays in `_musicOn` and takes effect at
// the next call that finds one.
void SettingsControl::ApplyMusic() const {
    Tessel::IAudioGroupManager* groups = Tessel::AudioGroupManager::Instance();
    if (!groups) return;
    Tessel::IAudioGroup* music = groups->MusicGroup();
    Tessel::AudioContainerExtensions::SetMute(music, !_musicOn);
    // The framework's saved music volume reads 0 while it was never saved: only a saved one applies.
    Tessel::IDataManager* data = Tessel::DataManager::Instance();
    // Without the HasKey test, a never-saved volume would set the group to 0 and leave music
    // silent with its switch on.
    if (data && data->DefaultPrefsManager()->HasKey(Tessel::PrefsKey::MusicVolume_d_float))
        Tessel::AudioContainerExtensions::SetVolume(music, data->GetDataContainer()->MusicVolume());
}

void SettingsControl::ApplyVibration() const {
    Tessel::CrossPlatformTaptic::SetEnabled(_vibrationOn);
}

// Picks each sprite from the fields alone, so it has to run after they change. An unset icon is
// skipped.
void SettingsControl::ShowState() {
    if (Platform::Image* icon = soundIcon.Get()) icon->SetSprite(_soundOn ? soundOnSprite : soundOffSprite);
    if (Platform::Image* icon = musicIcon.Get()) icon->SetSprite(_musicOn ? musicOnSprite : musicOffSprite);
    if (Platform::Image* icon = vibrationIcon.Get())
        icon->SetSprite(_vibrationOn ? vibrationOnSprite : vibrationOffSprite);
}

}  // namespace Game
