// The HUD's icons, drawn in code: each paints itself into a square design space 100 units wide.
#pragma once

namespace Platform {
class Painter;
}

namespace Game {

namespace HudIcons {

inline constexpr float kDesign = 100;

void Coin(Platform::Painter& p);
void Key(Platform::Painter& p);
void Video(Platform::Painter& p);
void Hand(Platform::Painter& p);
void Lock(Platform::Painter& p);
void Gear(Platform::Painter& p);
void Sound(Platform::Painter& p, bool on);
void Music(Platform::Painter& p, bool on);
void Vibration(Platform::Painter& p, bool on);
void Shirt(Platform::Painter& p);
void Close(Platform::Painter& p);
void Arrow(Platform::Painter& p);
void Heart(Platform::Painter& p);
void Check(Platform::Painter& p);
void Dice(Platform::Painter& p);
void Calendar(Platform::Painter& p);
void Star(Platform::Painter& p);
// Soft rays from the centre, to shine behind a headline.
void Burst(Platform::Painter& p);

// The three looks of a cell of the level strip.
enum class CellLook { Locked, Unlocked, Current };
void Cell(Platform::Painter& p, CellLook look);

// A round badge for each place the fighters play in, by setting number: Snow, SharpRocks, Crystals,
// StoneHenge, RoundRocks.
inline constexpr int kSettingCount = 5;
void Setting(Platform::Painter& p, int setting);

}  // namespace HudIcons
}  // namespace Game
