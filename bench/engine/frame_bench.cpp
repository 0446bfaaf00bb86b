// frame_loop: one engine frame over 1,000 components with an empty per-frame handler, against a plain
// loop of 1,000 virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/engine/virtual_loop.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace {
constexpr int kComponents = 1000;

class EmptyUpdate : public Platform::Component {
public:
    void Update() override {}
};

void FrameLoopOurs(benchmark::State& state) {
    Platform::LogCapture quiet;
    Platform::Engine engine;
    for (int i = 0; i < kComponents; ++i) Platform::CreateNode("n")->AddComponent<EmptyUpdate>();
    engine.Tick(1.0f / 60.0f);  // first frames
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
}

void FrameLoopBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<Bench::Updatable>> items = Bench::MakeUpdatables(kComponents);
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
}
}  // namespace

BENCHMARK(FrameLoopOurs)->Name("frame_loop/ours");
BENCHMARK(FrameLoopBaseline)->Name("frame_loop/baseline");
