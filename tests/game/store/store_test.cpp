// The wallet and the store's pages, driven by clicks through the UI: buying, keys, legendary days,
// random skins for a video, the frames, damaged records, and everything surviving a restart.
#include <gtest/gtest.h>

#include <memory>

#include "game/fighters/character_controller.h"
#include "game/store/buy_with_coins_item.h"
#include "game/store/legendary_item.h"
#include "game/store/unlockable_item.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/sdk_doubles.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::LogLevel;
using Platform::Prefs;

// Works the store as a player does, through taps and swipes, then reads the result from the
// store's fields, the UI nodes and the saved values. Prefs a test needs at load must be set before
// OpenStore, which builds the scene.
class StoreTest : public GameFixture {
protected:
    // The scene with the store open on `page`, after the selection restore.
    TestScene OpenStore(int page = 0, const TestSceneOptions& options = {}) {
        TestScene scene = BuildTestScene(options);
        // Lets the selection restore run before the first tap; a test that taps no card relies on
        // the selection it leaves.
        Advance(0.2f);
        Click(*scene.hud.storeOpen);
        Tick();
        // Pages are reached one swipe at a time from page 0, so page 3 takes three swipes.
        for (int i = 0; i < page; ++i) SwipeToNextPage(scene);
        return scene;
    }
    // The next page, reached as a player reaches it: by swiping, so that its cards come into the
    // store's view and take taps.
    void SwipeToNextPage(const TestScene& scene) { SwipeLeft(*scene.hud.pagesView, 52); }
    static Platform::Button& MainButton(const TestScene& scene, int page) {
        return *scene.hud.storeButtons[static_cast<size_t>(page)];
    }
    // "Applied", "Apply", or the offer face's state.
    static std::string Face(const TestScene& scene, int page) {
        // Child 1 is the offer face and is looked at first; child 0 holds the label. Only the
        // offer face reports a locked button, so a test that cares whether "Applied" can be
        // pressed must check Interactable() itself.
        Platform::Node& button = MainButton(scene, page).GetNode();
        if (button.Child(1)->ActiveSelf())
            return MainButton(scene, page).Interactable() ? "offer" : "offer (locked)";
        return button.Child(0)->GetComponentInChildren<Platform::Text>(true)->GetText();
    }
    // These two read the frames the player sees, not the store's records, so they also catch a
    // card whose look was not refreshed.
    static bool Applied(const StoreItem& item) { return item._greenFrame->ActiveSelf(); }
    static bool Locked(const StoreItem& item) { return item._darkBackground->ActiveSelf(); }
    ThreadedAdsSdk& InstallAds() {
        auto sdk = std::make_unique<ThreadedAdsSdk>();
        // The reference is taken before the pointer is moved away; the move hands over ownership
        // and leaves the object where it is. Call this before the scene is built, and set withAds
        // in its options too.
        ThreadedAdsSdk& ads = *sdk;
        Platform::Ads::Install(std::move(sdk));
        ads.videoLoaded = true;
        return ads;
    }
};

TEST_F(StoreTest, AFreshInstallOwnsAndWearsTheFirstSkinOnly) {
    TestScene scene = OpenStore();
    Store& store = *scene.store;
    EXPECT_EQ(store.Coins(), 0);
    EXPECT_EQ(store.KeysCount(), 0);
    EXPECT_EQ(store.AppliedSkinIndex(), 0);
    EXPECT_TRUE(store._buyWithCoinsItem[0]->IsBought());
    EXPECT_TRUE(Applied(*store._buyWithCoinsItem[0]));
    EXPECT_FALSE(Locked(*store._buyWithCoinsItem[0]));
    EXPECT_EQ(store._buyWithCoinsItem[1]->_priceText->GetText(), "100");
    // Starts at 1 because card 0 is owned from the start and so has no dark background.
    for (size_t i = 1; i < store._buyWithCoinsItem.size(); ++i)
        EXPECT_TRUE(Locked(*store._buyWithCoinsItem[i]));
    for (const auto& item : store._choseItemsByKeys) EXPECT_FALSE(item->IsUnlocked());
    for (const auto& item : store._randomItems) EXPECT_FALSE(item->IsUnlocked());
    for (const auto& item : store._legendaryItem) EXPECT_FALSE(item->IsUnlocked());
    EXPECT_EQ(Face(scene, 0), "Applied") << "the restore selected the first card";
}

// Tries both sides of the price: with 99 coins the button is locked and a tap on it spends
// nothing, with 100 the purchase goes through and leaves 100 - 100 = 0.
TEST_F(StoreTest, BuyingAtExactlyThePriceLeavesNothingAndAppliesTheSkin) {
    Prefs::SetInt("Coins", 99);
    {
        TestScene scene = OpenStore();
        Click(*scene.hud.cards[0][1]);
        EXPECT_EQ(Face(scene, 0), "offer (locked)") << "99 coins do not buy a price of 100";
        Click(MainButton(scene, 0));
        EXPECT_EQ(scene.store->Coins(), 99);
    }
    // The inner block has already ended the first scene's variables; the coins are then set anew,
    // before the next scene reads them.
    RestartGame();
    Prefs::SetInt("Coins", 100);
    TestScene scene = OpenStore();
    Store& store = *scene.store;
    Click(*scene.hud.cards[0][1]);
    EXPECT_EQ(Face(scene, 0), "offer");
    // The blue frame follows the selected card, the green one the applied skin. Here card 1 is
    // selected but not yet bought, so the two marks are on different cards.
    EXPECT_TRUE(store._buyWithCoinsItem[1]->_blueFrame->ActiveSelf());
    EXPECT_FALSE(store._buyWithCoinsItem[0]->_blueFrame->ActiveSelf());
    Click(MainButton(scene, 0));
    EXPECT_EQ(store.Coins(), 0);
    EXPECT_EQ(Face(scene, 0), "Applied");
    // Checked apart from the label, since Face adds "(locked)" only to the offer face.
    EXPECT_FALSE(MainButton(scene, 0).Interactable());
    EXPECT_EQ(store.AppliedSkinIndex(), 1);
    EXPECT_TRUE(Applied(*store._buyWithCoinsItem[1]));
    EXPECT_FALSE(Applied(*store._buyWithCoinsItem[0]));
    EXPECT_FALSE(store._buyWithCoinsItem[1]->_priceTag->ActiveSelf());
    EXPECT_EQ(scene.ui->_storeCoinsText->GetText(), "0");
    EXPECT_EQ(Prefs::GetString("BoughtSkinsIndexes"), "[0,1]");

    // Selecting an owned card only offers it; the skin changes with the tap on the main button.
    Click(*scene.hud.cards[0][0]);
    EXPECT_EQ(Face(scene, 0), "Apply") << "another owned card";
    Click(MainButton(scene, 0));
    EXPECT_EQ(store.AppliedSkinIndex(), 0);
    EXPECT_TRUE(Applied(*store._buyWithCoinsItem[0]));
    EXPECT_FALSE(Applied(*store._buyWithCoinsItem[1]));
}

TEST_F(StoreTest, ThreeKeysUnlockACardAndLeaveTheButtonOnZeroOfThree) {
    Prefs::SetInt("KeysCount", 2);
    {
        TestScene scene = OpenStore(1);
        EXPECT_EQ(Face(scene, 1), "offer (locked)");
        EXPECT_EQ(scene.ui->_keysCountOnStoreButton->GetText(), "2/3");
    }
    RestartGame();
    Prefs::SetInt("KeysCount", 3);
    TestScene scene = OpenStore(1);
    // No card is tapped in this test: the page opens with its first card selected, and that is the
    // one the keys unlock.
    EXPECT_EQ(Face(scene, 1), "offer");
    Click(MainButton(scene, 1));
    EXPECT_EQ(scene.store->KeysCount(), 0);
    EXPECT_TRUE(scene.store->_choseItemsByKeys[0]->IsUnlocked());
    EXPECT_EQ(scene.store->AppliedSkinIndex(), 3);
    // Unlike the coins page, this button goes back to its offer face after an unlock, locked
    // because 3 - 3 = 0 keys are left.
    EXPECT_EQ(Face(scene, 1), "offer (locked)");
    EXPECT_EQ(scene.ui->_keysCountOnStoreButton->GetText(), "0/3");
    EXPECT_EQ(scene.ui->_mainKeyText->GetText(), "0");
    // The record holds the card's position on its page, 0, not its skin, which is 3.
    EXPECT_EQ(Prefs::GetString("ChoseByKeysIndexes"), "[0]");
}

TEST_F(StoreTest, ALegendaryCardOpensOnTheDayItNeedsAndItsBarShowsTheDays) {
    Prefs::SetInt("CountOfDaysInGame", 2);
    Prefs::SetInt("IsFirstLaunchGame", 1);
    // A first launch dated now means the scene's start counts no further day, so the count stays
    // at the 2 set above.
    Prefs::SetString("FirstLaunchGameDate", Platform::JsonText::FromDateTime(Now()));
    TestScene scene = OpenStore(3);
    Store& store = *scene.store;
    LegendaryItem& fourDays = *store._legendaryItem[0];
    LegendaryItem& twoDays = *store._legendaryItem[1];
    // The bar is days played over days needed: 2/4 gives 0.5 and 2/2 gives 1.0.
    EXPECT_FLOAT_EQ(fourDays._fillAmount->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(twoDays._fillAmount->FillAmount(), 1.0f);
    EXPECT_EQ(Face(scene, 3), "offer (locked)");
    EXPECT_EQ(scene.ui->_daysCountOnStoreButton->GetText(), "Days: 2/4");
    // Until this tap the page's first card, the one that needs four days, is selected, which is
    // why the button read 2/4.
    Click(*scene.hud.cards[3][1]);
    EXPECT_EQ(Face(scene, 3), "offer") << "day 2 of 2";
    Click(MainButton(scene, 3));
    EXPECT_TRUE(twoDays.IsUnlocked());
    EXPECT_EQ(store.AppliedSkinIndex(), 9);
    EXPECT_EQ(scene.ui->_daysCountOnStoreButton->GetText(), "Days: 2/2");
    EXPECT_FALSE(MainButton(scene, 3).Interactable());
}

TEST_F(StoreTest, ANeedDayBelowOneCountsAsOne) {
    TestSceneOptions options;
    // The fields are page, skin, price and needed days, so the last card asks for day 0. It is the
    // one card of page 3 and is therefore the selected one.
    options.cards = {{0, 0, 0}, {1, 3}, {2, 5}, {3, 8, 0, 0}};
    Prefs::SetInt("CountOfDaysInGame", 1);
    TestScene scene = OpenStore(3, options);
    EXPECT_EQ(scene.store->_legendaryItem[0]->NeedDay(), 1);
    EXPECT_FLOAT_EQ(scene.store->_legendaryItem[0]->_fillAmount->FillAmount(), 1.0f);
    EXPECT_EQ(scene.ui->_daysCountOnStoreButton->GetText(), "Days: 1/1");
}

TEST_F(StoreTest, EveryCardOfTheAppliedSkinWearsTheAppliedFrame) {
    TestSceneOptions options;
    // Skin 1 is on two cards, the second of the coins page and the first of the random page.
    options.cards = {{0, 0, 0}, {0, 1, 0}, {1, 3}, {2, 1}, {2, 6}, {3, 8, 0, 4}};
    // Skin 1 is owned beforehand, so the main button applies it without a purchase.
    Prefs::SetString("BoughtSkinsIndexes", "[0,1]");
    TestScene scene = OpenStore(0, options);
    Click(*scene.hud.cards[0][1]);
    Click(MainButton(scene, 0));
    EXPECT_TRUE(Applied(*scene.store->_buyWithCoinsItem[1]));
    Click(*scene.hud.cards[0][0]);  // any selection lights every card of the applied skin
    EXPECT_TRUE(Applied(*scene.store->_buyWithCoinsItem[1]));
    EXPECT_TRUE(Applied(*scene.store->_randomItems[0])) << "the same skin on the random page";
    EXPECT_FALSE(Applied(*scene.store->_buyWithCoinsItem[0]));
}

TEST_F(StoreTest, ARandomDrawFallsOnALockedCardSoOneVideoOpensTheLastOne) {
    ThreadedAdsSdk& ads = InstallAds();
    // Positions 1 and 2 are owned, which leaves position 0 as the one card a draw can open.
    Prefs::SetString("UnlockedRandomSkinsIndexes", "[1,2]");
    TestSceneOptions options;
    options.withAds = true;
    TestScene scene = OpenStore(2, options);
    Store& store = *scene.store;
    EXPECT_EQ(Face(scene, 2), "offer");
    // This tap only starts the video; the card is checked after the video has been watched to its
    // end and a tick has passed.
    Click(MainButton(scene, 2));
    ASSERT_EQ(ads.videosShown, 1);
    ads.WatchToTheEnd();
    Tick();
    EXPECT_TRUE(store._randomItems[0]->IsUnlocked()) << "the one locked card, whatever the draw";
    EXPECT_EQ(ads.videosShown, 1) << "no second video asked for";
    EXPECT_EQ(store.AppliedSkinIndex(), 5);
    EXPECT_EQ(Face(scene, 2), "offer (locked)") << "every random card is owned now";
    // The new position is added at the end; the list is kept in order of unlocking, not sorted.
    EXPECT_EQ(Prefs::GetString("UnlockedRandomSkinsIndexes"), "[1,2,0]");
}

TEST_F(StoreTest, WithEveryRandomCardOwnedTheRandomButtonIsOff) {
    Prefs::SetString("UnlockedRandomSkinsIndexes", "[0,1,2]");
    TestScene scene = OpenStore(0);
    // The button of page 2 is off as soon as the scene has loaded, with the store still on page 0.
    EXPECT_FALSE(MainButton(scene, 2).Interactable());
    EXPECT_TRUE(scene.store->CheckIfAllRandomUnlocked());
}

TEST_F(StoreTest, TheWalletCountsPickupsAndWinsAndKeysMayPassThree) {
    Prefs::SetInt("KeysCount", 3);
    TestScene scene = BuildTestScene();
    Tick();
    Store& store = *scene.store;
    // The sums: 0 + 1 = 1 coin and 3 + 1 = 4 keys, so the three a card costs is no upper limit.
    // The win then makes 1 + 80 = 81 coins, while the win text shows just the gain.
    store.CoinIncreases();
    store.KeyIncreases();
    EXPECT_EQ(store.Coins(), 1);
    EXPECT_EQ(store.KeysCount(), 4);
    EXPECT_EQ(scene.ui->_mainCoinsText->GetText(), "1");
    EXPECT_EQ(scene.ui->_mainKeyText->GetText(), "4");
    store.SetWinCoins(80);
    EXPECT_EQ(store.Coins(), 81);
    EXPECT_EQ(scene.ui->_winCoinsText->GetText(), "+80");
    EXPECT_EQ(scene.ui->_mainCoinsText->GetText(), "81");
}

TEST_F(StoreTest, ARestartRestoresTheWalletTheAppliedSkinAndEveryOwnedCard) {
    Prefs::SetInt("Coins", 400);
    Prefs::SetInt("KeysCount", 3);
    {
        TestScene scene = OpenStore();
        Click(*scene.hud.cards[0][2]);
        Click(MainButton(scene, 0));
        SwipeToNextPage(scene);
        Click(*scene.hud.cards[1][1]);
        Click(MainButton(scene, 1));
        // Both unlocks applied their skin in turn; the later one, skin 4 of the keys page, is what
        // the restart must bring back.
        EXPECT_EQ(scene.store->AppliedSkinIndex(), 4);
    }
    RestartGame();
    TestScene scene = OpenStore();
    Store& store = *scene.store;
    // Card 2 costs 250, so 400 - 250 = 150 coins are left; the three keys went on the other card.
    EXPECT_EQ(store.Coins(), 150);
    EXPECT_EQ(store.KeysCount(), 0);
    EXPECT_EQ(store.AppliedSkinIndex(), 4);
    EXPECT_TRUE(store._buyWithCoinsItem[0]->IsBought());
    EXPECT_TRUE(store._buyWithCoinsItem[2]->IsBought());
    EXPECT_FALSE(store._buyWithCoinsItem[1]->IsBought());
    EXPECT_TRUE(store._choseItemsByKeys[1]->IsUnlocked());
    EXPECT_FALSE(store._choseItemsByKeys[0]->IsUnlocked());
    EXPECT_TRUE(Applied(*store._choseItemsByKeys[1]));
    EXPECT_EQ(scene.game->CharacterControllerList[0]->GetNode().Name(), "Fighter 4")
        << "the next level wears it";
}

TEST_F(StoreTest, AWornSkinThatNoPageOwnsIsReplacedBySkinZeroWithOneWarning) {
    // Records hold positions, so skin 6, at position 1 of the random page, is owned by "[1]" but
    // not by "[0,2]". Each page has a row where the skin is owned and one where it is not.
    const struct {
        int applied;
        const char* key;  // the record that would own it
        const char* record;
        int worn;
    } cases[] = {
        {1, "BoughtSkinsIndexes", "[0]", 0},         {1, "BoughtSkinsIndexes", "[0,1]", 1},
        {3, "ChoseByKeysIndexes", "[]", 0},          {4, "ChoseByKeysIndexes", "[1]", 4},
        {6, "UnlockedRandomSkinsIndexes", "[1]", 6}, {6, "UnlockedRandomSkinsIndexes", "[0,2]", 0},
        {9, "ChoseLegendaryIndexes", "[1]", 9},      {9, "ChoseLegendaryIndexes", "[0]", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.applied) + " worn, " + c.key + " " + c.record);
        // Each case starts from a new game, empty prefs and an empty log, so that neither a record
        // nor a warning of the previous case counts in this one.
        RestartGame();
        Prefs::DeleteAll();
        log().Clear();
        Prefs::SetInt("AppliedSkinIndex", c.applied);
        Prefs::SetString(c.key, c.record);
        TestScene scene = OpenStore();
        Store& store = *scene.store;
        EXPECT_EQ(store.AppliedSkinIndex(), c.worn);
        EXPECT_EQ(scene.game->CharacterControllerList[0]->GetNode().Name(),
                  "Fighter " + std::to_string(c.worn));
        // An equality, so it fails both ways: when the frame is missing with skin 0 worn, and when
        // it is lit with another skin worn.
        EXPECT_TRUE(Applied(*store._buyWithCoinsItem[0]) == (c.worn == 0))
            << "the first card's applied frame";
        EXPECT_EQ(log().Count(LogLevel::Warning), c.worn == c.applied ? 0 : 1);
        EXPECT_EQ(
            log().Contains(LogLevel::Warning, "\"AppliedSkinIndex\" holds " + std::to_string(c.applied)),
            c.worn != c.applied);
        // The fallback to skin 0 holds for the running game alone; loading does not write it back.
        EXPECT_EQ(Prefs::GetInt("AppliedSkinIndex"), c.applied) << "left as saved until a skin is applied";
    }
}

TEST_F(StoreTest, ARecordThatIsNoListOfIntegersReadsAsItsDefaultUntilTheStoreWritesIt) {
    // One entry that is no integer spoils the whole list: the 0 before it is not picked out. The
    // default is [0] for the coins page and an empty list for the keys page.
    Prefs::SetString("BoughtSkinsIndexes", "[0, \"two\"]");
    Prefs::SetString("ChoseByKeysIndexes", "{}");
    Prefs::SetInt("Coins", 100);
    TestScene scene = OpenStore();
    Store& store = *scene.store;
    EXPECT_EQ(store.BoughtSkinsIndexesList, std::vector<int>{0});
    EXPECT_TRUE(store.ChoseByKeysSkinsIndexesList.empty());
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "\"BoughtSkinsIndexes\""));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "\"ChoseByKeysIndexes\""));
    // Loading leaves the damaged text in place. The purchase below replaces it with the default
    // [0] plus the new position 1.
    EXPECT_EQ(Prefs::GetString("BoughtSkinsIndexes"), "[0, \"two\"]");
    Click(*scene.hud.cards[0][1]);
    Click(MainButton(scene, 0));
    EXPECT_EQ(Prefs::GetString("BoughtSkinsIndexes"), "[0,1]");
}

}  // namespace
}  // namespace GameTesting
