// The HUD's icons, drawn in code: each paints itself into a square design space 100 units wide.
#pragma once

namespace Game {

class Painter;

namespace HudIcons {

inline constexpr float kDesign = 100;

void Coin(Painter& p);
void Key(Painter& p);
void Video(Painter& p);
void Hand(Painter& p);
void Lock(Painter& p);
void Gear(Painter& p);
void Sound(Painter& p, bool on);
void Music(Painter& p, bool on);
void Vibration(Painter& p, bool on);
void Shirt(Painter& p);
void Close(Painter& p);
void Arrow(Painter& p);
void Heart(Painter& p);
void Check(Painter& p);
void Dice(Painter& p);
void Calendar(Painter& p);
void Star(Painter& p);
// Soft rays from the centre, to shine behind a headline.
void Burst(Painter& p);

// The three looks of a cell of the level strip.
enum class CellLook { Locked, Unlocked, Current };
void Cell(Painter& p, CellLook look);

// A round badge for each place the fighters play in, by setting number: Snow, SharpRocks, Crystals,
// StoneHenge, RoundRocks.
inline constexpr int kSettingCount = 5;
void Setting(Painter& p, int setting);

}  // namespace HudIcons
}  // namespace Game
