// PLATFORM_ASSERT and its handler: what a failed assertion reports, a handler that takes over, and
// the default that prints and stops.
#include "platform/engine/assert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "support/engine_fixture.h"

namespace {

#if PLATFORM_ASSERTS_ENABLED

// What the last failure said; the handler throws so the test goes on past the assertion.
struct Recorded {
    std::string file, condition, message;
    int line = 0;
};
Recorded g_last;

struct AssertThrown : std::runtime_error {
    AssertThrown() : std::runtime_error("assert") {}
};

void RecordAndThrow(const Platform::AssertFailure& failure) {
    g_last = {failure.file, failure.condition, failure.message, failure.line};
    throw AssertThrown();
}

// Installs the recording handler for one test and puts the previous one back.
class AssertTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_last = {};
        _previous = Platform::SetAssertHandler(&RecordAndThrow);
    }
    void TearDown() override {
        Platform::SetAssertHandler(_previous);
        EngineFixture::TearDown();
    }

private:
    Platform::AssertHandler _previous = nullptr;
};

TEST_F(AssertTest, AHandlerHearsTheMessageConditionAndPlace) {
    const int line = __LINE__ + 1;
    EXPECT_THROW(PLATFORM_ASSERT(1 + 1 == 3, "arithmetic holds"), AssertThrown);
    EXPECT_EQ(g_last.message, "arithmetic holds");
    EXPECT_EQ(g_last.condition, "1 + 1 == 3");
    EXPECT_EQ(g_last.line, line);
    EXPECT_NE(g_last.file.find("assert_test.cpp"), std::string::npos) << g_last.file;
}

TEST_F(AssertTest, AHoldingConditionCallsNoHandler) {
    EXPECT_NO_THROW(PLATFORM_ASSERT(2 + 2 == 4, "arithmetic holds"));
    EXPECT_TRUE(g_last.message.empty());
}

// A real invariant of the engine reaches the installed handler with its own words.
TEST_F(AssertTest, AnEngineInvariantSpeaksThroughTheHandler) {
    Platform::Node* parent = Platform::CreateNode("parent");
    EXPECT_THROW(parent->Child(3), AssertThrown);
    EXPECT_EQ(g_last.message, "child index out of range");
}

// A handler that returns does not let the program run on past a broken invariant.
TEST(AssertDeathTest, AReturningHandlerStillStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Platform::SetAssertHandler([](const Platform::AssertFailure& failure) {
                std::fprintf(stderr, "custom handler: %s\n", failure.message);
            });
            PLATFORM_ASSERT(false, "the invariant");
        },
        "custom handler: the invariant");
}

// The default names the place, the message and the condition, and putting nullptr back restores it.
TEST(AssertDeathTest, TheDefaultPrintsOneLineAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Platform::SetAssertHandler(&RecordAndThrow);
            Platform::SetAssertHandler(nullptr);
            PLATFORM_ASSERT(false, "the invariant");
        },
        "assert_test.cpp:[0-9]+: assertion failed: the invariant \\(false\\)");
}

#else

// In a build without assertions the condition is not even evaluated.
TEST(AssertTest, AnUncheckedBuildDoesNotEvaluateTheCondition) {
    int evaluated = 0;
    PLATFORM_ASSERT(++evaluated > 0, "never evaluated");
    EXPECT_EQ(evaluated, 0);
}

#endif

}  // namespace
