// The sound board makes each sound's samples once, away from the frame's thread, and each clip once:
// when first asked for, or one a frame once the level stands on the field, never while it is built.
#include "game/audio/sound_board.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/match/game_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/node.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;

// Swaps three of the board's makers for counting ones, then checks how often and on which thread
// they ran. The counters and the thread list are shared at namespace scope because the makers are
// plain functions that can carry no state of their own. They are written away from the test's
// thread, hence the atomics and the mutex.
std::array<std::atomic<int>, SoundBoard::kCount> made{};
std::mutex threadsMutex;
std::vector<std::thread::id> makerThreads;

// Each sound gets its own instantiation, so a maker without parameters still knows which counter
// to raise.
template <GameSound sound>
Platform::PcmSound Counted() {
    ++made[static_cast<size_t>(sound)];
    {
        const std::lock_guard<std::mutex> lock(threadsMutex);
        makerThreads.push_back(std::this_thread::get_id());
    }
    return {"clip", 44100, 1, std::vector<int16_t>(64, 0)};
}

int Made(GameSound sound) {
    return made[static_cast<size_t>(sound)].load();
}

class SoundBoardTest : public GameFixture {};

TEST_F(SoundBoardTest, EachSoundIsMadeOnceOffTheFrameAndEachClipOnceWhenAskedForOrInASpareFrame) {
    // The counts outlive a test run, so a repeat in the same process would otherwise start from 1.
    for (auto& count : made) count = 0;
    makerThreads.clear();
    TestScene scene = BuildTestScene();
    auto* board = Platform::CreateNode("Sounds")->AddComponent<SoundBoard>();
    // The makers are replaced before the first Tick, so no frame has run with the board's own
    // ones.
    board->makers[static_cast<size_t>(GameSound::Throw)] = Counted<GameSound::Throw>;
    board->makers[static_cast<size_t>(GameSound::Win)] = Counted<GameSound::Win>;
    board->makers[static_cast<size_t>(GameSound::Tap)] = Counted<GameSound::Tap>;
    Tick(3);
    ASSERT_EQ(scene.game->GetGameState(), GameState::Start);

    const auto win = board->Clip(GameSound::Win);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(board->Clip(GameSound::Win), win) << "one clip, kept";
    EXPECT_EQ(Made(GameSound::Win), 1);
    EXPECT_EQ(board->Clip(GameSound::Hit), nullptr) << "no maker, no clip";

    Advance(3);
    ASSERT_NE(scene.game->GetGameState(), GameState::Start);
    const auto tap = board->Clip(GameSound::Tap);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(board->Clip(GameSound::Tap), tap);
    // Throw was never asked for through Clip, yet its count must be 1 as well: samples are made
    // without waiting for a request.
    for (GameSound sound : {GameSound::Throw, GameSound::Win, GameSound::Tap})
        EXPECT_EQ(Made(sound), 1) << static_cast<int>(sound);
    const std::lock_guard<std::mutex> lock(threadsMutex);
    // Three entries, one for each maker that was set; an empty list would let the loop below pass
    // without checking anything.
    ASSERT_EQ(makerThreads.size(), 3u);
    for (std::thread::id id : makerThreads)
        EXPECT_NE(id, std::this_thread::get_id()) << "made on the frame's thread";
}

}  // namespace
}  // namespace GameTesting
