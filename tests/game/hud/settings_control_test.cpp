// The settings switches, tapped through the real event system: sound reaches the master audio layer,
// music only the music group, vibration the haptics facade; all are saved, survive a restart, and a
// damaged saved value loses nothing.
#include "game/hud/settings_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/hud/hud_layout.h"
#include "hud_fixture.h"
#include "platform/engine/node.h"
#include "platform/haptics/haptics.h"
#include "platform/storage/prefs.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_settings_manager.h"
#include "tessel/data/data_container.h"
#include "tessel/data/data_manager.h"
#include "tessel/haptics/cross_platform_taptic.h"

using namespace Platform;
using namespace Game;

namespace {

// Taps the settings switches and follows each to the live state it drives, the number kept in
// Prefs and the icon on its button, checking also that other switches stay put. Vibrations end in
// a backend that adds a word per call to a list held by the fixture. Setup goes in layers: engine
// systems, haptics backend, managers, HUD, then a frame. A test that restarts the engine has to
// repeat AddSystems() and StartGame(), in that order, before it taps or reads anything on the HUD.
class CountingHaptics : public HapticsBackend {
public:
    explicit CountingHaptics(std::vector<std::string>& out) : _out(out) {}
    void Impact(HapticStrength) override { _out.push_back("impact"); }
    void Notification(HapticKind) override { _out.push_back("notification"); }
    void Selection() override { _out.push_back("selection"); }

private:
    // A reference, so the fixture sees each call at once and can clear the list between steps. The
    // list must exist for as long as this backend can be called.
    std::vector<std::string>& _out;
};

class SettingsControlTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Installed ahead of StartGame(), so that vibrations from the first frame on land in the
        // list.
        Haptics::Install(std::make_unique<CountingHaptics>(vibrations));
        StartGame();
    }
    // What a start of the program does for these switches: the boot's groups and master layer, then
    // the HUD.
    void StartGame() {
        // The managers exist before the HUD is built. The restart tests run this whole method a
        // second time, so it may rely on nothing but the engine and its systems.
        CreateNode("DataManager")->AddComponent<Tessel::DataManager>();
        CreateNode("AudioGroupManager")->AddComponent<Tessel::AudioGroupManager>();
        CreateNode("AudioSettingsManager")->AddComponent<Tessel::AudioSettingsManager>();
        hud = BuildHud();
        Tick();
    }
    bool MasterMuted() const { return Tessel::AudioSettingsManager::Instance()->Settings().Mute(); }
    static Tessel::IAudioSettingsLayer& Music() {
        return Tessel::AudioGroupManager::Instance()->MusicGroup()->Settings();
    }
    // The default group stands for the effects: its mute flag is separate from the music group's
    // and must stay off when only the music is switched off.
    static Tessel::IAudioSettingsLayer& Effects() {
        return Tessel::AudioGroupManager::Instance()->DefaultGroup()->Settings();
    }
    std::string MusicIcon() const { return hud.gameScreen.settings->musicIcon->GetSprite().name; }
    std::string SoundIcon() const { return hud.gameScreen.settings->soundIcon->GetSprite().name; }
    std::string VibrationIcon() const { return hud.gameScreen.settings->vibrationIcon->GetSprite().name; }
    void OpenSettings() {
        Click(*hud.gameScreen.settingsButton);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(hud.gameScreen.settingsMenu->ActiveInHierarchy());
    }

    std::vector<std::string> vibrations;
    HudWidgets hud;
};

TEST_F(SettingsControlTest, TheGearOpensAndClosesTheSwitches) {
    EXPECT_FALSE(hud.gameScreen.settingsMenu->ActiveInHierarchy());
    OpenSettings();
    // The same button opens and closes the menu, so a second tap has to undo the first.
    Click(*hud.gameScreen.settingsButton);
    EXPECT_FALSE(hud.gameScreen.settingsMenu->ActiveInHierarchy());
}

TEST_F(SettingsControlTest, SoundOffMutesTheMasterLayerAndIsSavedAtOnce) {
    // Counts events besides reading the state: a tap that raised the mute event twice would leave
    // the same final state and go unnoticed.
    int muteEvents = 0;
    Tessel::AudioSettingsManager::Instance()->Settings().OnMute().Subscribe([&](bool) { ++muteEvents; });
    EXPECT_FALSE(MasterMuted());
    EXPECT_EQ(SoundIcon(), "SoundOn");
    OpenSettings();

    Click(*hud.gameScreen.soundButton);
    EXPECT_TRUE(MasterMuted());
    EXPECT_EQ(muteEvents, 1);
    // The fallback of -1 is neither of the stored values, so a key that was never written cannot
    // pass for a saved 0.
    EXPECT_EQ(Prefs::GetInt(SettingsControl::kSoundKey, -1), 0);
    EXPECT_EQ(SoundIcon(), "SoundOff");

    Click(*hud.gameScreen.soundButton);
    EXPECT_FALSE(MasterMuted());
    EXPECT_EQ(Prefs::GetInt(SettingsControl::kSoundKey, -1), 1);
    EXPECT_EQ(SoundIcon(), "SoundOn");
    EXPECT_TRUE(Tessel::CrossPlatformTaptic::Enabled()) << "the sound switch left vibration alone";
}

TEST_F(SettingsControlTest, MusicOffMutesOnlyTheMusicGroupAndIsSavedAtOnce) {
    EXPECT_EQ(MusicIcon(), "MusicOn");
    OpenSettings();
    Click(*hud.gameScreen.musicButton);
    EXPECT_TRUE(Music().Mute());
    EXPECT_FALSE(Effects().Mute()) << "the effects play on";
    EXPECT_FALSE(MasterMuted());
    EXPECT_EQ(Prefs::GetInt(SettingsControl::kMusicKey, -1), 0);
    EXPECT_EQ(MusicIcon(), "MusicOff");

    // Sound off mutes everything, music included, and back on leaves the music as its switch says.
    Click(*hud.gameScreen.soundButton);
    // Both flags are set at this point, the master's by this tap and the music group's by the
    // earlier one. The next tap clears the master's alone, which is why Music() still reads muted
    // after it.
    EXPECT_TRUE(MasterMuted());
    Click(*hud.gameScreen.soundButton);
    EXPECT_TRUE(Music().Mute());

    Click(*hud.gameScreen.musicButton);
    EXPECT_FALSE(Music().Mute());
    EXPECT_EQ(Prefs::GetInt(SettingsControl::kMusicKey, -1), 1);
    EXPECT_EQ(MusicIcon(), "MusicOn");
}

TEST_F(SettingsControlTest, TheSavedMusicVolumeIsTheMusicGroupsOnlyOnceOneWasSaved) {
    EXPECT_EQ(Music().Volume(), 1.0f) << "never saved: it reads 0, which must not silence the music";
    // Written straight to the data container, without a tap on the HUD. The new volume is then
    // looked for in a rebuilt game, so it can only have come from what was saved.
    Tessel::DataManager::Instance()->GetDataContainer()->SetMusicVolume(0.4f);
    Restart();
    AddSystems();
    StartGame();
    // Compared exactly: saving and loading must return the very same float.
    EXPECT_EQ(Music().Volume(), 0.4f);
}

TEST_F(SettingsControlTest, VibrationOffStopsEveryVibrationUntilSwitchedOnAgain) {
    OpenSettings();
    Click(*hud.gameScreen.vibrationButton);
    EXPECT_FALSE(Tessel::CrossPlatformTaptic::Enabled());
    EXPECT_EQ(Prefs::GetInt(SettingsControl::kVibrationKey, -1), 0);
    EXPECT_EQ(VibrationIcon(), "VibrationOff");
    // Drops whatever the taps themselves recorded, so the list shows only what the two calls below
    // let through. They take one impact and one notification, which reach the backend by different
    // methods.
    vibrations.clear();
    Tessel::CrossPlatformTaptic::Call(Tessel::TapticType::ImpactHeavy);
    Tessel::CrossPlatformTaptic::Call(Tessel::TapticType::NotificationSuccess);
    EXPECT_TRUE(vibrations.empty());
    EXPECT_FALSE(MasterMuted()) << "the vibration switch left sound alone";

    Click(*hud.gameScreen.vibrationButton);
    EXPECT_TRUE(Tessel::CrossPlatformTaptic::Enabled());
    EXPECT_EQ(Prefs::GetInt(SettingsControl::kVibrationKey, -1), 1);
    // Emptied again, because the comparison below wants exactly one entry.
    vibrations.clear();
    Tessel::CrossPlatformTaptic::Call(Tessel::TapticType::ImpactHeavy);
    EXPECT_EQ(vibrations, std::vector<std::string>{"impact"});
}

TEST_F(SettingsControlTest, EveryChoiceSurvivesARestart) {
    OpenSettings();
    Click(*hud.gameScreen.soundButton);
    Click(*hud.gameScreen.musicButton);
    Click(*hud.gameScreen.vibrationButton);

    // From here until StartGame() assigns a new HUD, the widgets in hud belong to the engine that
    // was replaced and must not be used.
    Restart();
    // Shows that the switch is back on before anything is loaded; the off state found later
    // therefore comes from the saved value and not from a leftover flag.
    ASSERT_TRUE(Tessel::CrossPlatformTaptic::Enabled()) << "a new engine starts with vibration on";
    // Also renews the fixture's input and ui pointers, which Click and SetScreen work through.
    AddSystems();
    StartGame();
    EXPECT_TRUE(MasterMuted());
    EXPECT_TRUE(Music().Mute());
    EXPECT_FALSE(Tessel::CrossPlatformTaptic::Enabled());
    EXPECT_EQ(SoundIcon(), "SoundOff");
    EXPECT_EQ(MusicIcon(), "MusicOff");
    EXPECT_EQ(VibrationIcon(), "VibrationOff");
}

// Uses the plain HUD fixture, whose setup starts no game, since the bad values have to be in Prefs
// before the HUD reads them.
class DamagedSettingsTest : public Testing::HudFixture {};

TEST_F(DamagedSettingsTest, AValueThatIsNotASwitchIsNamedAndLeftAsItIsWhileTheSwitchStaysOn) {
    // Two kinds of damage: a number that is neither 0 nor 1, and text where a number is expected.
    Prefs::SetInt(SettingsControl::kSoundKey, 7);
    Prefs::SetString(SettingsControl::kVibrationKey, "yes");
    CreateNode("AudioSettingsManager")->AddComponent<Tessel::AudioSettingsManager>();
    HudWidgets hud = BuildHud();
    Tick();

    EXPECT_FALSE(Tessel::AudioSettingsManager::Instance()->Settings().Mute());
    EXPECT_TRUE(Tessel::CrossPlatformTaptic::Enabled());
    EXPECT_TRUE(hud.gameScreen.settings->SoundOn());
    EXPECT_TRUE(hud.gameScreen.settings->VibrationOn());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "\"SoundOn\" holds 7"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "\"VibrationOn\" holds a value that is not a number"));
    // Falling back to on must not write that choice over the stored value, so both keys have to
    // read back just as they were put in.
    EXPECT_EQ(Prefs::GetInt(SettingsControl::kSoundKey), 7);
    EXPECT_EQ(Prefs::GetString(SettingsControl::kVibrationKey), "yes");
}

}  // namespace
