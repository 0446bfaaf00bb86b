// Store pages with the scripted finger: the 5-pixel swipe rule, the ends of the strip, and the glide.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Vector2;

// Opens the store and drags its strip of pages with the scripted finger, giving each finger step a
// frame of its own. Swipe turns a signed pixel distance into such a drag, and Gap tells how far
// the strip still is from resting on the selected page. With these the tests check which page a
// release picks, that the HUD follows it, and how fast the strip closes the gap.
class ScrollingStorePagesTest : public GameFixture {
protected:
    TestScene OpenStore() {
        TestScene scene = BuildTestScene();
        Advance(0.2f);
        Click(*scene.hud.storeOpen);
        Tick();
        return scene;
    }
    // A swipe of `dx` pixels counted from where the drag began (the finger first travels the UI's drag
    // threshold); the finger lifts where it last moved, so the strip is where the drag left it.
    void Swipe(const TestScene& scene, float dx) {
        const Vector2 start = ScreenOf(*scene.hud.pagesView);
        const float direction = dx < 0 ? -1.0f : 1.0f;
        // The first 12 pixels go the same way as the swipe and only start the drag. For dx = -5
        // the finger goes from x to x - 12 and lifts at x - 17, and just the last 5 count.
        const Vector2 dragBegins = start + Vector2(12 * direction, 0);
        Press(start);
        Tick();
        MoveTo(dragBegins);
        Tick();
        MoveTo(dragBegins + Vector2(dx, 0));
        Tick();
        Release(dragBegins + Vector2(dx, 0));
        Tick();
    }
    static float Gap(const TestScene& scene) {
        const auto* page = scene.hud.pagesContent->GetNode()
                               .Child(scene.hud.pages->SelectedIndex())
                               ->GetComponent<Platform::RectNode>();
        // The strip moves left as the pages advance, so the two positions cancel out at rest: a
        // page at 1000 is in place when the content stands at -1000.
        return scene.hud.pagesContent->anchoredPosition.x + page->anchoredPosition.x;
    }
};

TEST_F(ScrollingStorePagesTest, FivePixelsTurnThePageAndFourDoNotThoughTheHudIsToldEitherWay) {
    TestScene scene = OpenStore();
    // Emptied first, so that finding the title again proves the release wrote it although the page
    // stayed the same.
    scene.ui->_storePageText->SetText("");
    Swipe(scene, -4);
    EXPECT_EQ(scene.hud.pages->SelectedIndex(), 0);
    EXPECT_EQ(scene.ui->_storePageText->GetText(), "BUY WITH COINS") << "told the same page";
    Swipe(scene, -5);
    EXPECT_EQ(scene.hud.pages->SelectedIndex(), 1);
    EXPECT_EQ(scene.ui->CurrentStorePanel(), StorePanel::OpenWithKeyPanel);
    EXPECT_EQ(scene.ui->_storePageText->GetText(), "UNLOCK BY KEYS");
    EXPECT_TRUE(scene.hud.storeButtons[1]->GetNode().ActiveSelf());
    EXPECT_FALSE(scene.hud.storeButtons[0]->GetNode().ActiveSelf());
    EXPECT_TRUE(scene.ui->_pagePoints[1]->ActiveSelf());
    EXPECT_FALSE(scene.ui->_pagePoints[0]->ActiveSelf());
    Swipe(scene, 5);
    EXPECT_EQ(scene.hud.pages->SelectedIndex(), 0) << "a swipe to the right goes back";
}

TEST_F(ScrollingStorePagesTest, TheStripKeepsItsFirstAndLastPages) {
    TestScene scene = OpenStore();
    Swipe(scene, 40);
    EXPECT_EQ(scene.hud.pages->SelectedIndex(), 0);
    // Five swipes from page 0 reach pages 1, 2 and 3; the last two have nowhere to go and must
    // stay on 3.
    for (int i = 0; i < 5; ++i) Swipe(scene, -40);
    EXPECT_EQ(scene.hud.pages->SelectedIndex(), 3);
    EXPECT_EQ(scene.ui->_storePageText->GetText(), "LEGENDARY");
}

TEST_F(ScrollingStorePagesTest, TheStripGlidesAThirdOfTheWayEachFrameAndHoldsStillUnderTheFinger) {
    TestScene scene = OpenStore();
    const Vector2 start = ScreenOf(*scene.hud.pagesView);
    Press(start);
    Tick();
    MoveTo(start + Vector2(-12, 0));
    Tick();
    MoveTo(start + Vector2(-80, 0));
    Tick();
    const float held = scene.hud.pagesContent->anchoredPosition.x;
    // Left free, the strip would close most of its gap in five frames, as 0.65 to the fifth is
    // about 0.12. Exact equality shows it did not move at all.
    Tick(5);
    EXPECT_EQ(scene.hud.pagesContent->anchoredPosition.x, held) << "no glide while the finger is down";
    // Page 0 is still selected here, and page 1 lies 1000 further right. A strip held at -68, for
    // example, has a gap of -68 now and 932 once page 1 is picked.
    const float before = Gap(scene) + 1000;  // the next page's gap, once the release picks it
    Release(start + Vector2(-80, 0));
    Tick();
    ASSERT_EQ(scene.hud.pages->SelectedIndex(), 1);
    // The release frame already glides, leaving 0.65 of the gap: 932 would become about 606.
    EXPECT_NEAR(Gap(scene), before * 0.65f, 1e-2f);
    Tick(9);
    // Ten frames in all, counting the release frame, so the factor is 0.65 to the tenth, about
    // 0.013. A gap of 932 would be down to about 12.5.
    EXPECT_NEAR(Gap(scene), before * std::pow(0.65f, 10.0f), 1e-2f);
}

TEST_F(ScrollingStorePagesTest, LiftingTheFingerWithoutADragGlidesBackToTheCurrentPage) {
    TestScene scene = OpenStore();
    // The strip is pushed off page 0 by hand, so there is a gap to close without any drag. After
    // 30 frames 300 pixels shrink to less than 0.001, well inside the tolerance.
    scene.hud.pagesContent->anchoredPosition.x = -300;
    const Vector2 start = ScreenOf(*scene.hud.pagesView);
    Press(start);
    Tick();
    // The press alone counts as holding the strip, before the finger has moved.
    EXPECT_TRUE(scene.hud.pages->IsDragging());
    Release(start);
    Tick(30);
    EXPECT_NEAR(scene.hud.pagesContent->anchoredPosition.x, 0, 1e-2f);
    EXPECT_EQ(scene.hud.pages->SelectedIndex(), 0);
}

}  // namespace
}  // namespace GameTesting
