// GlBackend: the renderer's backend on OpenGL 3.3 core or OpenGL ES 3.0, for the context current when
// it is made (the window creates both).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/render_backend.h"

namespace Platform {

class GlBackend : public RenderBackend {
public:
    // Null (and the reason logged) when the current context cannot run the shaders.
    static std::unique_ptr<GlBackend> Create();
    ~GlBackend() override;

    // "gl" on desktop OpenGL, "gles" on OpenGL ES.
    const char* Name() const override;
    void BeginFrame(int width, int height, Color clear) override;
    void DrawMeshes(const Matrix4& viewProjection, const SceneLighting& lighting,
                    std::span<const MeshPose> poses, std::span<const MeshDraw> draws) override;
    void DrawSprites(const Matrix4& viewProjection, std::span<const SpriteVertex> vertices,
                     std::span<const SpriteBatch> batches, const SpriteChanges& changes) override;
    void EndFrame() override;
    void CreateTexture(uint32_t id, int width, int height, TextureFormat format,
                       const uint8_t* pixels) override;
    void UpdateTextureRegion(uint32_t id, int x, int y, int width, int height, const uint8_t* pixels,
                             int rowLength) override;
    void DestroyTexture(uint32_t id) override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    int ErrorCount() const override;
    int DrawCalls() const override;
    uint64_t DeviceBytes() const override;

private:
    struct State;
    GlBackend();
    bool Init();
    std::unique_ptr<State> _state;
};

}  // namespace Platform
