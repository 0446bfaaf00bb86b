// The store of the authored game scene: what each page's main button shows after the restore, and what
// a video watched for a random skin brings when the next video is not loaded yet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/store/store.h"
#include "game/store/unlockable_item.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_scene_fixture.h"
#include "tests/game/support/sdk_doubles.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Prefs;

class StoreInGameSceneTest : public GameSceneFixture {
protected:
    // What the page's main button shows: "Applied", "Apply", or its offer face.
    static std::string Face(int page) {
        const Platform::Button& button = ButtonNamed("Store Button " + std::to_string(page));
        const Platform::Node& node = button.GetNode();
        if (node.Child(1)->ActiveSelf()) return button.Interactable() ? "offer" : "offer (locked)";
        const std::string& label = node.Child(0)->GetComponentInChildren<Platform::Text>(true)->GetText();
        return label + (button.Interactable() ? "" : " (locked)");
    }
};

TEST_F(StoreInGameSceneTest, AfterTheRestoreEachPageButtonShowsItsOwnPagesSelection) {
    // The first card of the keys page wears skin 6, of the legendary page skin 13. Owning it, worn or
    // not, must leave the coins page's button on the coins page's own first card (skin 0, owned).
    struct Case {
        const char* record;
        int page;
        int skin;
    };
    for (const Case& c : {Case{"ChoseByKeysIndexes", 1, 6}, Case{"ChoseLegendaryIndexes", 3, 13}})
        for (const bool wearIt : {false, true}) {
            SCOPED_TRACE(std::string(c.record) + (wearIt ? ", worn" : ", not worn"));
            RestartGame();
            Prefs::DeleteAll();
            Prefs::SetString(c.record, "[0]");
            Prefs::SetInt("AppliedSkinIndex", wearIt ? c.skin : 0);
            LoadGame();
            Advance(0.2f);  // the selection restore
            OpenStoreOnPage(0);
            EXPECT_EQ(Face(0), wearIt ? "Apply" : "Applied (locked)");
            for (int page = 0; page < c.page; ++page) SwipeToNextPage();
            EXPECT_EQ(Face(c.page), wearIt ? "Applied (locked)" : "Apply");
        }
}

TEST_F(StoreInGameSceneTest, EveryVideoWatchedForARandomSkinOpensALockedCard) {
    auto sdk = std::make_unique<ThreadedAdsSdk>();
    ThreadedAdsSdk& ads = *sdk;
    ads.oneShowPerLoad = true;  // the next video loads a while after the last one closed
    Platform::Ads::Install(std::move(sdk));
    LoadGame();
    Advance(0.2f);
    OpenStoreOnPage(2);
    Store& store = *Game().GetStore();
    const size_t cards = store._randomItems.size();
    ASSERT_GE(cards, 3u);
    for (size_t watched = 1; watched <= cards; ++watched) {
        SCOPED_TRACE("video " + std::to_string(watched));
        // The player picks a card still locked (the last one, so that the draw may land elsewhere).
        RandomItem* pick = nullptr;
        for (const auto& card : store._randomItems)
            if (!card->IsUnlocked()) pick = card.Get();
        ASSERT_NE(pick, nullptr);
        Click(*pick);
        ASSERT_EQ(Face(2), "offer");
        ads.videoLoaded = true;
        ClickButton("Store Button 2");
        ASSERT_EQ(ads.videosShown, static_cast<int>(watched));
        ads.WatchToTheEnd();
        Tick();
        size_t unlocked = 0;
        for (const auto& card : store._randomItems) unlocked += card->IsUnlocked();
        EXPECT_EQ(unlocked, watched) << "one card opened for each video";
        EXPECT_EQ(ads.videosShown, static_cast<int>(watched)) << "no second video asked for";
    }
    EXPECT_TRUE(store.CheckIfAllRandomUnlocked());
    EXPECT_EQ(Face(2), "offer (locked)");
    EXPECT_EQ(Platform::JsonText::ToIntList(Prefs::GetString("UnlockedRandomSkinsIndexes"))
                  .value_or(std::vector<int>{})
                  .size(),
              cards);
}

}  // namespace
}  // namespace GameTesting
