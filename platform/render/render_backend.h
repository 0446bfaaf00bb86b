// RenderBackend: what a frame hands the graphics device, in our own types, so that nothing above the
// backend names a graphics API. Backends: gl/ (OpenGL 3.3 core, OpenGL ES 3.0) and null/.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/material.h"

namespace Platform {

class Mesh;

// Lines, particles, 3D text, shadows and the UI: coloured, optionally textured triangles.
struct SpriteVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Color color;
    bool operator==(const SpriteVertex&) const = default;
};

enum class TextureFormat : uint8_t { Rgba8, Alpha8 };

// Where one mesh, or one bone of a skinned mesh, stands this frame and how it looks.
struct MeshPose {
    Matrix4 model{1.0f};  // all zero: a bone not shown this frame
    Color color;          // as the material holds it: the shader clamps
    ShadingMode mode = ShadingMode::Lit;
};

// One draw: `instances` copies of `mesh`, each taking `bones` poses from the frame's poses, from
// `first` on (copy i's bone b is pose first + i * bones + b; a vertex names its bone in
// MeshVertex::bone). A mesh of its own has one bone; a skinned mesh (a fighter) one per part. Only
// the mesh's triangles from index `firstIndex` on, `indexCount` of them, are drawn: the triangles left
// out are wholly outside the view or folded to a point, so the picture is the same without them.
struct MeshDraw {
    static constexpr uint32_t kAllIndices = ~uint32_t(0);
    const Mesh* mesh = nullptr;
    uint32_t first = 0;
    uint32_t bones = 1;
    uint32_t instances = 1;
    bool transparent = false;  // blended over what is drawn, without writing depth
    uint32_t firstIndex = 0;
    uint32_t indexCount = kAllIndices;  // to the end
};

struct SceneLighting {
    Vector3 direction{0.3f, -1.0f, 0.5f};  // where the light travels
    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.5f, 0.6f, 1};
};

// A rectangle of the drawable in pixels, from the bottom left; one with no area keeps nothing.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

// A run of triangles sharing a texture (0: none) and a clip in the vertex list of one sprite pass.
struct SpriteBatch {
    uint32_t texture = 0;
    uint32_t first = 0;
    uint32_t count = 0;
    // Only pixels inside `clip` are drawn (a scroll view's content); unclipped: all of them.
    bool clipped = false;
    ClipRect clip;
};

// The two sprite passes of a frame: the world's, depth tested, and the screen's (the UI).
enum class SpritePass : uint8_t { World, Screen };

// Which vertices of a pass differ from those the backend was given for that pass last time: a
// backend that keeps each pass's vertices on the device uploads only these.
struct SpriteChanges {
    SpritePass pass = SpritePass::World;
    size_t first = 0;
    size_t count = ~size_t(0);  // from `first` on; everything by default
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // False when nothing should be drawn (the null backend); the renderer then skips building geometry.
    virtual bool Draws() const { return true; }

    virtual void BeginFrame(int width, int height, Color clear) = 0;
    // The frame's meshes, in the order given (the opaque ones first, then the transparent ones back to
    // front); the camera and the light are the frame's, set once for all of them.
    virtual void DrawMeshes(const Matrix4& viewProjection, const SceneLighting& lighting,
                            std::span<const MeshPose> poses, std::span<const MeshDraw> draws) = 0;
    // Alpha-blended triangles; the world's are hidden by nearer meshes but never write depth.
    virtual void DrawSprites(const Matrix4& viewProjection, std::span<const SpriteVertex> vertices,
                             std::span<const SpriteBatch> batches, const SpriteChanges& changes) = 0;
    virtual void EndFrame() = 0;

    // Textures, by ids the renderer gives (never 0), so they survive a change of backend. Pixels are
    // rows from the top; null leaves the texels undefined until regions are written (a page of
    // pictures, each written before it is drawn).
    virtual void CreateTexture(uint32_t id, int width, int height, TextureFormat format,
                               const uint8_t* pixels) = 0;
    // A rectangle of a texture: `pixels` points at its first texel, rows `rowLength` texels apart.
    virtual void UpdateTextureRegion(uint32_t id, int x, int y, int width, int height, const uint8_t* pixels,
                                     int rowLength) = 0;
    virtual void DestroyTexture(uint32_t id) = 0;

    // The last frame as RGBA rows from the top; false when the backend keeps no pixels.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
    // Device errors seen so far (each was logged once).
    virtual int ErrorCount() const { return 0; }
    // Draw calls made since BeginFrame, and the bytes of every texture and buffer the device holds.
    virtual int DrawCalls() const { return 0; }
    virtual uint64_t DeviceBytes() const { return 0; }
};

}  // namespace Platform
