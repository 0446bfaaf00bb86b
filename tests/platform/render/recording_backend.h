// A backend for tests that keeps what the renderer handed it in the last frame, in storage reused from
// frame to frame.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/render/render_backend.h"

namespace Testing {

class RecordingBackend : public Platform::RenderBackend {
public:
    struct SpritePass {
        std::vector<Platform::SpriteVertex> vertices;
        std::vector<Platform::SpriteBatch> batches;
        bool depthTest = false;
        size_t uploaded = 0;  // vertices sent this frame
    };
    struct RegionUpdate {
        uint32_t texture;
        Platform::ClipRect rect;  // x, y, width, height in texels
    };

    RecordingBackend() {
        meshes.reserve(1024);
        meshDraws.reserve(1024);
    }
    const char* Name() const override { return "recording"; }
    void BeginFrame(int, int, Platform::Color) override {
        meshes.clear();
        meshDraws.clear();
        passCount = 0;
        ++frames;
    }
    // Every pose a draw shows, in the order drawn (a skin's hidden bones left out), and the draws.
    void DrawMeshes(const Platform::Matrix4&, const Platform::SceneLighting&,
                    std::span<const Platform::MeshPose> poses,
                    std::span<const Platform::MeshDraw> draws) override {
        for (const Platform::MeshDraw& d : draws) {
            meshDraws.push_back(d);
            for (uint32_t i = 0; i < d.bones * d.instances; ++i) {
                const Platform::MeshPose& pose = poses[d.first + i];
                if (pose.model != Platform::Matrix4(0.0f)) meshes.push_back(pose);
            }
        }
    }
    // Keeps each pass's vertices as a device would: only the changed range is copied in (all of it
    // when the store has to grow), so a change the renderer forgets to send shows as stale vertices.
    void DrawSprites(const Platform::Matrix4&, std::span<const Platform::SpriteVertex> vertices,
                     std::span<const Platform::SpriteBatch> batches,
                     const Platform::SpriteChanges& changes) override {
        if (passes.size() <= passCount) {
            passes.resize(passCount + 1);
            passes.back().vertices.reserve(65536);
            passes.back().batches.reserve(1024);
        }
        SpritePass& pass = passes[passCount++];
        const bool world = changes.pass == Platform::SpritePass::World;
        Device& device = devices[world ? 0 : 1];
        size_t uploaded = 0;
        if (vertices.size() > device.capacity) {
            device.capacity = vertices.size() * 2;
            device.vertices.resize(device.capacity);
            std::copy(vertices.begin(), vertices.end(), device.vertices.begin());
            uploaded = vertices.size();
        } else if (changes.first < vertices.size()) {
            uploaded = std::min(changes.count, vertices.size() - changes.first);
            std::copy_n(vertices.begin() + static_cast<std::ptrdiff_t>(changes.first), uploaded,
                        device.vertices.begin() + static_cast<std::ptrdiff_t>(changes.first));
        }
        pass.vertices.assign(device.vertices.begin(),
                             device.vertices.begin() + static_cast<std::ptrdiff_t>(vertices.size()));
        pass.batches.assign(batches.begin(), batches.end());
        pass.depthTest = world;
        pass.uploaded = uploaded;
    }
    void EndFrame() override {}
    void CreateTexture(uint32_t id, int, int, Platform::TextureFormat, const uint8_t*) override {
        textureIds.push_back(id);
    }
    void UpdateTextureRegion(uint32_t id, int x, int y, int width, int height, const uint8_t*, int) override {
        regionUpdates.push_back({id, {x, y, width, height}});
    }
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

    std::vector<Platform::MeshPose> meshes;
    std::vector<Platform::MeshDraw> meshDraws;
    std::vector<SpritePass> passes;
    size_t passCount = 0;
    std::vector<uint32_t> textureIds, destroyedIds;
    std::vector<RegionUpdate> regionUpdates;
    int frames = 0;

private:
    struct Device {
        std::vector<Platform::SpriteVertex> vertices;
        size_t capacity = 0;
    };
    Device devices[2];
};

}  // namespace Testing
