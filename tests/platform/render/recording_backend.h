// A backend for tests that keeps what the renderer handed it in the last frame, in storage reused from
// frame to frame.
#pragma once

#include <vector>

#include "platform/render/render_backend.h"

namespace Testing {

class RecordingBackend : public Platform::RenderBackend {
public:
    struct SpritePass {
        std::vector<Platform::SpriteVertex> vertices;
        std::vector<Platform::SpriteBatch> batches;
        bool depthTest = false;
    };

    RecordingBackend() { meshes.reserve(1024); }
    const char* Name() const override { return "recording"; }
    void BeginFrame(int, int, Platform::Color) override {
        meshes.clear();
        passCount = 0;
        ++frames;
    }
    void DrawMeshes(const Platform::Matrix4&, const Platform::SceneLighting&,
                    std::span<const Platform::MeshDraw> draws) override {
        meshes.insert(meshes.end(), draws.begin(), draws.end());
    }
    void DrawSprites(const Platform::Matrix4&, std::span<const Platform::SpriteVertex> vertices,
                     std::span<const Platform::SpriteBatch> batches, bool depthTest) override {
        if (passes.size() <= passCount) {
            passes.resize(passCount + 1);
            passes.back().vertices.reserve(65536);
            passes.back().batches.reserve(1024);
        }
        SpritePass& pass = passes[passCount++];
        pass.vertices.assign(vertices.begin(), vertices.end());
        pass.batches.assign(batches.begin(), batches.end());
        pass.depthTest = depthTest;
    }
    void EndFrame() override {}
    void CreateTexture(uint32_t id, int, int, Platform::TextureFormat, const uint8_t*) override {
        textureIds.push_back(id);
    }
    void UpdateTexture(uint32_t, const uint8_t*) override { ++textureUpdates; }
    void DestroyTexture(uint32_t id) override { destroyedIds.push_back(id); }
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

    // The world pass (depth tested) and the screen pass of the last frame, or null.
    const SpritePass* World() const {
        for (size_t i = 0; i < passCount; ++i)
            if (passes[i].depthTest) return &passes[i];
        return nullptr;
    }
    const SpritePass* Screen() const {
        for (size_t i = 0; i < passCount; ++i)
            if (!passes[i].depthTest) return &passes[i];
        return nullptr;
    }

    std::vector<Platform::MeshDraw> meshes;
    std::vector<SpritePass> passes;
    size_t passCount = 0;
    std::vector<uint32_t> textureIds, destroyedIds;
    int textureUpdates = 0;
    int frames = 0;
};

}  // namespace Testing
