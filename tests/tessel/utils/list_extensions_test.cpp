// ListExtensions: removal by index, from the end and at random, the empty-list error and shuffling.
#include "tessel/utils/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "support/engine_fixture.h"

namespace {

using Tessel::ListExtensions;

class ListExtensionsTest : public Testing::EngineFixture {};

TEST_F(ListExtensionsTest, TakesElementsOutByIndexAndFromTheEnd) {
    // Taking the last gives 3 and leaves {1, 2}; taking index 0 gives 1 and leaves {2}. Index 5
    // then lies outside a list of one.
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtensions::GetLastAndRemove(list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_EQ(ListExtensions::GetAndRemove(list, 0), 1);
    EXPECT_EQ(list, (std::vector<int>{2}));
    EXPECT_THROW(ListExtensions::GetAndRemove(list, 5), std::out_of_range);
    EXPECT_EQ(list, (std::vector<int>{2})) << "a bad index changes nothing";
}

TEST_F(ListExtensionsTest, AnEmptyListFailsWithListIsEmpty) {
    std::vector<std::string> empty;
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types, and the loop's braced list could not be deduced.
    for (auto take : {+[](std::vector<std::string>& l) { return ListExtensions::GetRandomAndRemove(l); },
                      +[](std::vector<std::string>& l) { return ListExtensions::GetLastAndRemove(l); }}) {
        // Caught by hand because the message is checked as well as the type. ADD_FAILURE does not
        // leave the test, so the second function is still tried.
        try {
            take(empty);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "List is empty");
        }
    }
}

TEST_F(ListExtensionsTest, RandomRemovalReachesEveryIndex) {
    std::map<int, int> drawn;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list{0, 1, 2};
        const int item = ListExtensions::GetRandomAndRemove(list);
        ++drawn[item];
        EXPECT_EQ(list.size(), 2u);
        // The three values differ, so a count of zero proves that the returned element is the one
        // taken out.
        EXPECT_EQ(std::count(list.begin(), list.end(), item), 0);
    }
    ASSERT_EQ(drawn.size(), 3u);
    // 300 draws over three indices average 100 each. The bound of 60 leaves ample room for chance
    // but still catches an index that is rarely reached.
    for (auto [item, count] : drawn) EXPECT_GT(count, 60) << item;
}

TEST_F(ListExtensionsTest, ShuffleKeepsEveryElementOnceAndReachesEveryOrder) {
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        ListExtensions::Shuffle(list);
        // A copy is sorted, because the shuffled order itself is needed as the key below.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        ++orders[list];
    }
    // Three elements have 3! = 6 orders, so 600 shuffles average 100 for each; the bound of 50
    // allows for chance.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_GT(count, 50) << "every order about equally likely";

    std::vector<int> empty;
    // With nothing to swap, the call must simply return, without computing a last index from a
    // size of zero.
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
