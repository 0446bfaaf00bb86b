// destroy_scaling: the cost per node of destroying 10,000 nodes (a frame's Destroy calls and the
// end-of-frame flush), against the cost per node of destroying 1,000. Each object is a root with a
// mesh and a per-frame handler, and a child with its own handler. They go in the order they were made,
// as a level's registries are torn down; shuffled, both sides pay more for memory (10,000 objects no
// longer fit the nearer caches), which is not what this pair is about.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/renderer.h"

namespace {

using namespace Platform;

class Spinner : public Component {
public:
    void Update() override { _turns += 1; }
    void LateUpdate() override { _turns -= 1; }

private:
    int _turns = 0;
};

void DestroyNodes(benchmark::State& state, int nodeCount) {
    LogCapture quiet;
    Engine engine;
    engine.AddSystem<Renderer>(std::make_unique<NullBackend>());
    // Nodes that live through every round, so the lists are never trivially short.
    for (int i = 0; i < 100; ++i) CreateNode("Keeper")->AddComponent<Spinner>();
    std::vector<Node*> roots;
    for (auto _ : state) {
        roots.clear();
        for (int i = 0; i < nodeCount / 2; ++i) {
            Node* root = CreateNode("Piece");
            root->AddComponent<MeshRenderer>(PrimitiveType::Box, Color(1, 1, 1, 1));
            root->AddComponent<Spinner>();
            CreateNode("Part", root)->AddComponent<Spinner>();
            roots.push_back(root);
        }
        engine.Tick(1.0f / 60.0f);  // their first frame, outside the measurement
        const auto start = std::chrono::steady_clock::now();
        for (Node* root : roots) Destroy(root);
        engine.Tick(1.0f / 60.0f);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds / nodeCount);
    }
}

void DestroyTenThousand(benchmark::State& state) {
    DestroyNodes(state, 10000);
}
void DestroyOneThousand(benchmark::State& state) {
    DestroyNodes(state, 1000);
}

}  // namespace

// Times are per node; the rounds are counted so both sides destroy about as many nodes in all.
BENCHMARK(DestroyTenThousand)
    ->Name("destroy_scaling/ours")
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(DestroyOneThousand)
    ->Name("destroy_scaling/baseline")
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kNanosecond);
