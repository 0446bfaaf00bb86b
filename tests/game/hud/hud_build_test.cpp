// What the game's components rely on in the built HUD: the store's two levels (pages under the strip,
// cards under each page, in the catalogue's order), the two faces of every store button, everything
// hidden that starts hidden, and textures painted when first shown that go with the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/art/hud_art.h"
#include "game/art/hud_textures.h"
#include "game/hud/hud_layout.h"
#include "game/skins/skin_catalogue.h"
#include "hud_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"

using namespace Platform;
using namespace Game;

namespace {

using HudBuildTest = Testing::HudFixture;

TEST_F(HudBuildTest, TheStoreStripHoldsThePagesAndEachPageItsCardsInCatalogueOrder) {
    const HudWidgets hud = BuildHud();
    const StorePanelWidgets& store = hud.storePanel;
    Node& strip = store.content->GetNode();
    // Checked with ASSERT because the loop below asks the strip for each page by index.
    ASSERT_EQ(strip.ChildCount(), kStorePageCount);
    const std::span<const SkinOffer> offers = SkinOffers();
    for (int page = 0; page < kStorePageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const StorePageWidgets& p = store.pages[static_cast<size_t>(page)];
        ASSERT_EQ(strip.Child(page), p.node);
        // Pages lie side by side: page 0 at x 0, page 2 at twice the page width. Moving the strip
        // by whole widths therefore lands on a page.
        EXPECT_EQ(p.node->GetComponent<RectNode>()->anchoredPosition.x,
                  store.pageWidth * static_cast<float>(page));
        // Filtering the catalogue keeps its order, so the i-th entry here is the offer that the
        // i-th card of this page must show.
        std::vector<const SkinOffer*> expected;
        for (const SkinOffer& o : offers)
            if (o.page == page) expected.push_back(&o);
        ASSERT_EQ(p.node->ChildCount(), static_cast<int>(expected.size()));
        ASSERT_EQ(p.cards.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const StoreCardWidgets& card = p.cards[i];
            EXPECT_EQ(p.node->Child(static_cast<int>(i)), card.node);
            // The two numbers differ in meaning: position counts within the page and starts again
            // at 0 on each one, while skinIndex points into the catalogue of skins.
            EXPECT_EQ(card.position, static_cast<int>(i));
            EXPECT_EQ(card.skinIndex, expected[i]->skinIndex);
            // The button sits on the card's own node, so the whole card can be pressed and not
            // just a part of it.
            EXPECT_EQ(&card.selectButton->GetNode(), card.node);
            EXPECT_TRUE(card.darkBackground->ActiveSelf()) << "every card starts locked";
            EXPECT_FALSE(card.blueFrame->ActiveSelf());
            EXPECT_FALSE(card.greenFrame->ActiveSelf());
            // Some parts exist on one page only: the price and its tag on page 0, the fill bar on
            // page 3. Elsewhere the pointers are null, and code that walks the cards has to check
            // them first.
            EXPECT_EQ(card.priceText != nullptr, page == 0);
            EXPECT_EQ(card.priceTag != nullptr, page == 0);
            EXPECT_EQ(card.fillAmount != nullptr, page == 3);
            if (card.priceText) {
                EXPECT_EQ(card.priceText->GetText(), std::to_string(expected[i]->price));
            }
            // No page is tied to the day label here; wherever a card has one, it must match the
            // offer, so a needDay of 7 reads "7 DAYS".
            if (card.needDayText) {
                EXPECT_EQ(card.needDayText->GetText(), std::to_string(expected[i]->needDay) + " DAYS");
            }
        }
    }
    EXPECT_EQ(store.scrollView->content.Get(), store.content);
}

TEST_F(HudBuildTest, EveryStoreButtonHasTheApplyFaceThenTheOfferFace) {
    const HudWidgets hud = BuildHud();
    const StorePanelWidgets& store = hud.storePanel;
    for (int page = 0; page < kStorePageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        Node& button = store.storeButtons[static_cast<size_t>(page)]->GetNode();
        ASSERT_EQ(button.ChildCount(), 2);
        // The text is looked up on the child itself. A label nested one level deeper would give
        // null here and stop the test.
        Text* apply = button.Child(0)->GetComponent<Text>();
        ASSERT_NE(apply, nullptr) << "child 0 carries its text itself";
        EXPECT_EQ(apply, store.applyTexts[static_cast<size_t>(page)]);
        EXPECT_EQ(apply->GetText(), "Apply");
        // All the buttons are built up front, and only the first page's is active, together with
        // its page point; the other pages start with both hidden.
        EXPECT_EQ(button.ActiveSelf(), page == 0) << "one page's button shows at a time";
        EXPECT_EQ(store.pagePoints[static_cast<size_t>(page)]->ActiveSelf(), page == 0);
    }
    // Child 1 is the offer face. The key count belongs to the button of page 1 and the day count
    // to that of page 3, and each must sit inside that face so that it shows and hides with it.
    EXPECT_TRUE(
        store.keysCountOnStoreButton->GetNode().IsChildOf(*store.storeButtons[1]->GetNode().Child(1)));
    EXPECT_TRUE(
        store.daysCountOnStoreButton->GetNode().IsChildOf(*store.storeButtons[3]->GetNode().Child(1)));
    EXPECT_EQ(store.storePageText->GetText(), "BUY WITH COINS");
}

TEST_F(HudBuildTest, PanelsStartHiddenAndTheGameScreenShows) {
    const HudWidgets hud = BuildHud();
    for (Node* panel : {hud.startPanel.panel, hud.tutorialPanel.panel, hud.winPanel.panel,
                        hud.losePanel.panel, hud.storePanel.panel})
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    EXPECT_TRUE(hud.gameScreen.root->ActiveInHierarchy());
    EXPECT_FALSE(hud.gameScreen.bossText->GetNode().ActiveSelf());
    EXPECT_EQ(hud.gameScreen.levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(hud.tutorialPanel.hintText->GetText(), "Hold to aim, release to throw");
    EXPECT_EQ(hud.startPanel.tapText->GetText(), "TAP TO START");
    EXPECT_EQ(hud.winPanel.fillAmount->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(hud.losePanel.revivalCircleImage->fillMethod, FillMethod::Radial);
    EXPECT_TRUE(
        hud.losePanel.timeCounterText->GetNode().IsChildOf(hud.losePanel.revivalCircleImage->GetNode()))
        << "the counter goes when the circle goes";
    EXPECT_FALSE(hud.losePanel.reviveButton->GetNode().IsChildOf(hud.losePanel.revivalCircleImage->GetNode()))
        << "the revive button stays when the circle goes";
    EXPECT_EQ(hud.sprites.settingIcons.size(), 5u);
}

// Counts the textures the renderer hands its backend; draws nothing, though the renderer thinks it does.
class TextureCountingBackend : public RenderBackend {
public:
    // The vector is held by reference, so a test reads the current textures from its own variable
    // while the renderer owns the backend.
    TextureCountingBackend(std::vector<uint32_t>& live, bool draws) : _live(live), _draws(draws) {}
    const char* Name() const override { return "counting"; }
    // What the renderer is told about drawing: true in the test that follows pictures being
    // painted, false in the one that expects none.
    bool Draws() const override { return _draws; }
    void BeginFrame(int, int, Color) override {}
    void DrawMeshes(const Matrix4&, const SceneLighting&, std::span<const Platform::MeshPose>,
                    std::span<const MeshDraw>) override {}
    void DrawSprites(const Matrix4&, std::span<const SpriteVertex>, std::span<const SpriteBatch>,
                     const SpriteChanges&) override {}
    void EndFrame() override {}
    // Together with DestroyTexture this keeps the ids that exist right now, not a running total,
    // so a size back at its starting value means that everything made since has been released.
    void CreateTexture(uint32_t id, int, int, TextureFormat, const uint8_t*) override { _live.push_back(id); }
    void UpdateTextureRegion(uint32_t, int, int, int, int, const uint8_t*, int) override {}
    void DestroyTexture(uint32_t id) override { std::erase(_live, id); }
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

private:
    std::vector<uint32_t>& _live;
    bool _draws;
};

bool Holds(const std::vector<uint32_t>& live, uint32_t id) {
    return std::find(live.begin(), live.end(), id) != live.end();
}

TEST_F(HudBuildTest, PicturesArePaintedOnceWhenFirstShownAndReleasedWithTheHud) {
    std::vector<uint32_t> live;
    Renderer& renderer = engine().AddSystem<Renderer>(std::make_unique<TextureCountingBackend>(live, true));
    // Sends what the UI draws to this renderer; the pictures on the canvas reach the counting
    // backend through it.
    ui->SetDrawSink(&renderer.UiSink());
    const size_t before = live.size();  // the renderer's own (the font atlas, the dot)

    Node* canvas = CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    // The textures belong to a component on the canvas, so destroying the canvas later releases
    // them too.
    auto* textures = canvas->AddComponent<HudTextures>();
    // Declared outside the block because the art object ends with it. The copies keep the texture
    // ids for the checks that follow.
    Sprite gear, soundOff;
    {
        Engine::ConstructionScope scope;
        HudArt art(*textures);
        BuildGameScreen(*canvas, art);
        // The count is taken after the game screen is built, so the repeated request for a face
        // must leave it unchanged.
        const int made = textures->TextureCount();
        // Asking again for a face already made shares its texture.
        art.Face({150, 150}, HudStyle::kBlue, true);
        EXPECT_EQ(textures->TextureCount(), made);
        gear = art.gear;
        soundOff = art.soundOff;
    }
    EXPECT_EQ(live.size(), before) << "nothing is painted before it is shown";
    // The id is handed out when the picture is asked for, before anything is painted, so a picture
    // can be placed while the backend knows nothing of it yet.
    EXPECT_NE(gear.texture, 0u);
    Tick();
    // The gear's page went up with it; the switches stay unpainted.
    EXPECT_NE(renderer.PageOf(gear.texture), 0u);
    // The backend sees pages, not single pictures, so the gear has to be looked up by the id of
    // its page and not by its own.
    EXPECT_TRUE(Holds(live, renderer.PageOf(gear.texture))) << "the gear is on the game screen";
    EXPECT_FALSE(renderer.PaintPending(gear.texture));
    EXPECT_TRUE(renderer.PaintPending(soundOff.texture))
        << "the switches are hidden until the gear opens them";
    // Pictures can share a page and hidden ones stay unpainted, so the backend may hold fewer new
    // textures than were made, but not more.
    EXPECT_LE(live.size() - before, static_cast<size_t>(textures->TextureCount()));
    Destroy(canvas);
    // The canvas goes with this tick, and its textures with it.
    Tick();
    // Back to the renderer's own textures: the painted pages are gone, and the sound switch, never
    // shown, has dropped out of the waiting list as well.
    EXPECT_EQ(live.size(), before);
    EXPECT_FALSE(renderer.PaintPending(soundOff.texture)) << "released unpainted";
}

TEST_F(HudBuildTest, NothingIsPaintedForARendererThatShowsNoPictures) {
    std::vector<uint32_t> live;
    // Both settings say that nothing will be seen: the backend reports that it does not draw, and
    // the renderer is told that pictures are not shown.
    engine()
        .AddSystem<Renderer>(std::make_unique<TextureCountingBackend>(live, false))
        .SetPicturesShown(false);
    const size_t before = live.size();

    Node* canvas = CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    auto* textures = canvas->AddComponent<HudTextures>();
    Engine::ConstructionScope scope;
    HudArt art(*textures);
    BuildGameScreen(*canvas, art);
    EXPECT_EQ(live.size(), before);
    // Stricter than the test above, where textures were made and left unpainted: here not even an
    // entry is made, which is why the gear's id stays 0.
    EXPECT_EQ(textures->TextureCount(), 0);
    // The pictures keep their names: what a screen reader knows them by.
    EXPECT_EQ(art.gear.texture, 0u);
    EXPECT_EQ(art.gear.name, "Gear");
}

}  // namespace
