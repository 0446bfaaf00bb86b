// The sound board makes each clip once: when first asked for, or one a frame once the level stands on
// the field, never while it is being built.
#include "game/match/sound_board.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "game/match/game_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/node.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;

// Makers that count their calls stand in for three of the board's sounds, and the test follows
// those counts from the building of the level into play. The counters live outside the fixture
// because the makers are plain functions without a link to the test, so the test sets them to zero
// itself.
std::array<int, SoundBoard::kCount> made{};

// One function per sound, each knowing its own counter. The clip is 64 silent samples, enough for
// a valid object.
template <GameSound sound>
std::shared_ptr<Platform::AudioClip> Counted() {
    ++made[static_cast<size_t>(sound)];
    return Platform::AudioClip::FromPcm("clip", 44100, 1, std::vector<int16_t>(64, 0));
}

class SoundBoardTest : public GameFixture {};

TEST_F(SoundBoardTest, EachClipIsMadeOnceWhenFirstAskedForOrInASpareFrameAfterTheLevelIsBuilt) {
    made = {};
    TestScene scene = BuildTestScene();
    auto* board = Platform::CreateNode("Sounds")->AddComponent<SoundBoard>();
    board->makers[static_cast<size_t>(GameSound::Throw)] = Counted<GameSound::Throw>;
    board->makers[static_cast<size_t>(GameSound::Win)] = Counted<GameSound::Win>;
    board->makers[static_cast<size_t>(GameSound::Tap)] = Counted<GameSound::Tap>;
    Tick(3);
    ASSERT_EQ(scene.game->GetGameState(), GameState::Start);
    EXPECT_EQ(made, (std::array<int, SoundBoard::kCount>{})) << "nothing is made while the level is built";

    // Asking makes the clip at once, even in the Start state.
    const auto win = board->Clip(GameSound::Win);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(board->Clip(GameSound::Win), win);
    EXPECT_EQ(made[static_cast<size_t>(GameSound::Win)], 1);
    EXPECT_EQ(board->Clip(GameSound::Hit), nullptr) << "no maker, no clip";

    // Time for the spare frames to make Throw and Tap; Win exists already and must stay at one.
    Advance(3);
    ASSERT_NE(scene.game->GetGameState(), GameState::Start);
    for (GameSound sound : {GameSound::Throw, GameSound::Win, GameSound::Tap})
        EXPECT_EQ(made[static_cast<size_t>(sound)], 1) << static_cast<int>(sound);
}

}  // namespace
}  // namespace GameTesting
