// NullBackend: draws nothing and keeps nothing, for headless runs and tests.
#pragma once

#include "platform/render/render_backend.h"

namespace Platform {

// Satisfies the RenderBackend interface with empty bodies, so callers can issue frames and texture
// updates as usual with no graphics device behind them. It holds no state, so the calls have no
// order to keep and texture ids are not looked at.
class NullBackend : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool Draws() const override { return false; }
    void BeginFrame(int, int, Color) override {}
    void DrawMeshes(const Matrix4&, const SceneLighting&, std::span<const MeshPose>,
                    std::span<const MeshDraw>) override {}
    void DrawSprites(const Matrix4&, std::span<const SpriteVertex>, std::span<const SpriteBatch>,
                     const SpriteChanges&) override {}
    void EndFrame() override {}
    void CreateTexture(uint32_t, int, int, TextureFormat, const uint8_t*) override {}
    void UpdateTextureRegion(uint32_t, int, int, int, int, const uint8_t*, int) override {}
    void DestroyTexture(uint32_t) override {}
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override {
        // The outputs are reset as well as false returned, so a reused buffer cannot pass for a
        // picture.
        width = height = 0;
        rgba.clear();
        return false;
    }
};

}  // namespace Platform
