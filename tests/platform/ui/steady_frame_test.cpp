// A steady UI frame (layout, routing a drag, drawing, a playing spatial sound) allocates nothing.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_effects.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "support/allocation_counter.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {
// Builds a busy scene, drags it until its lists have grown, then counts heap allocations over 60
// further frames. The sink only counts draw commands and the measurer only multiplies, so neither
// adds allocations of its own to the result. The closing checks show that the frames did real
// work: everything was drawn, the drag was still on and the sound still playing.
struct CountingSink : UiDrawSink {
    void Submit(const UiDrawCommand&) override { ++count; }
    int count = 0;
};
// Needs no font: "SKIN" at size 20 measures 80 by 20.
struct Measurer : UiTextMeasurer {
    Vector2 Measure(std::string_view text, float size) const override { return {size * text.size(), size}; }
};
using SteadyFrameTest = Testing::UiFixture;
}  // namespace

TEST_F(SteadyFrameTest, ADraggedScrollViewWithTextsButtonsAndASoundAllocatesNothing) {
    CountingSink sink;
    Measurer measurer;
    ui->SetDrawSink(&sink);
    ui->SetTextMeasurer(&measurer);
    // The UI fixture adds only pointer and UI systems, so the sound needs this one.
    engine().AddSystem<AudioSystem>();

    Image* view = ImageWidget("view", {540, 960}, {1080, 1920});
    auto* scroll = view->GetNode().AddComponent<ScrollView>();
    // Four times as wide as the view, which leaves room to scroll sideways.
    Node* content = Widget("content", {0, 0}, {4320, 1920}, &view->GetNode());
    scroll->content = content->GetComponent<RectNode>();
    for (int i = 0; i < 40; ++i) {
        // Cell centres run from 100 to 4000 in steps of 100, which leaves gaps of 20 between the
        // 80-wide cells.
        Image* cell = ImageWidget("cell", {100.0f + 100 * i, 900}, {80, 80}, content);
        cell->fillMethod = FillMethod::Radial;
        cell->GetNode().AddComponent<Button>();
        Text* label = Widget("label", {40, 40}, {80, 80}, &cell->GetNode())->AddComponent<Text>();
        label->SetText("SKIN");
    }
    auto* speaker = CreateNode("speaker")->AddComponent<AudioSource>();
    speaker->SetClip(SoundEffects::Coin());
    // Without looping the clip could end during the 90 frames and fail the IsPlaying check.
    speaker->SetLoop(true);
    speaker->SetSpatialBlend(1);
    speaker->Play();

    Press({540, 500});
    // Ends at 540 - 87 = 453, so the measured moves, which start at 450, carry on the same drag.
    for (int i = 0; i < 30; ++i) Move({540.0f - 3 * i, 500});  // warm up: drag started, lists at size
    // The warm-up frames were drawn into this sink too.
    sink.count = 0;
    size_t allocations = 0;
    {
        // Lives only in this block, so the test checks after it run uncounted.
        Testing::AllocationCounter counter;
        for (int i = 0; i < 60; ++i) {
            Script().InjectMove({450.0f - 2 * i, 500 + (i % 2)});
            // A new position each frame keeps the spatial sound from resting on an unchanged
            // place.
            speaker->GetNode().SetPosition({0, 0, float(i)});
            Tick();
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(sink.count, 60 * 81);  // the view, 40 cells and 40 labels every frame
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_TRUE(speaker->IsPlaying());
}
