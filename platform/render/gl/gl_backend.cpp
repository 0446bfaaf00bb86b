// GlBackend: two programs (meshes, sprites), mesh buffers cached by mesh id and version, the frame's
// uniforms and mesh poses in uniform buffers, one streamed buffer per sprite pass, textures by id; GL
// errors are checked after each pass and logged once per kind.
#include "platform/render/gl/gl_backend.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/flat_vertex_sharing.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/mesh.h"

namespace Platform {
namespace {

// Uniform buffer binding points of the mesh program's blocks.
constexpr GLuint kFrameBinding = 0;
constexpr GLuint kPoseBinding = 1;

// Returns 0 after logging the driver's message, which serves as the failure value because GL never
// hands out 0 as a shader name. The info buffer starts zeroed and a longer log is cut to fit, so
// it can always be read as a string.
GLuint Compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error(std::string("Shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const std::string& prefix, const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertex),
                 fs = Compile(GL_FRAGMENT_SHADER, prefix + fragment);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion: detached, the driver frees its compiled
    // form now rather than with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error(std::string("Shader program does not link: ") + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Whether the device's triangles are the mesh's, one for one, so a draw of part of them can go by
    // the mesh's indices.
    bool sameTriangles = false;
    uint64_t bytes = 0;
    uint64_t version = 0;
    int lastUsedFrame = 0;
};

// A pose as the shader's Poses block holds it (std140): the model matrix's three rows, the colour, and
// whether it is lit.
struct GpuPose {
    float row[3][4];
    float color[4];
    float params[4];
};
static_assert(sizeof(GpuPose) == GlShaders::kPoseBytes);

struct GpuFrame {
    float viewProjection[16];
    float lightDirection[4];
    float lightColor[4];
    float ambient[4];
};

// One draw as it goes to GL: which window of poses it reads, and from where in it.
struct PlannedDraw {
    const Mesh* mesh;
    uint32_t window;
    uint32_t first;
    uint32_t bones;
    uint32_t instances;
    bool transparent;
    uint32_t firstIndex;
    uint32_t indexCount;
};

struct GpuTexture {
    GLuint name = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    uint64_t Bytes() const {
        return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
               (format == TextureFormat::Alpha8 ? 1u : 4u);
    }
};

}  // namespace

struct GlBackend::State {
    bool es = false;
    GLuint litProgram = 0, spriteProgram = 0;
    GLint litDraw = -1;
    // The frame block, and the poses of a frame's meshes: windows of kPosesPerWindow poses, each
    // starting on the driver's alignment, bound one at a time.
    GLuint frameBuffer = 0, poseBuffer = 0;
    size_t poseBufferBytes = 0;
    size_t windowStride = 0;
    std::vector<GpuPose> poseStaging;  // the windows as they go up, windowSlots poses apart
    size_t windowSlots = 0;
    std::vector<PlannedDraw> planned;
    GLint spriteViewProjection = -1, spriteTexture = -1, spriteMode = -1;
    // One vertex buffer per sprite pass, kept from frame to frame: only what changed is uploaded.
    struct SpriteStream {
        GLuint vao = 0, vbo = 0;
        size_t capacity = 0;  // vertices
    };
    SpriteStream sprites[2];
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    int width = 0, height = 0;
    int frame = 0;
    int errors = 0;
    int drawCalls = 0;   // this frame's
    uint64_t bytes = 0;  // of every buffer and texture held
    std::vector<GLenum> loggedErrors;
    bool checkThisFrame = true;

    // Each glGetError waits for the driver (in a browser, a round trip to the GPU process that made
    // up most of a frame): optimised builds look at the passes of one frame in kCheckInterval.
#ifdef NDEBUG
    static constexpr int kCheckInterval = 240;
#else
    static constexpr int kCheckInterval = 1;
#endif
    // GL holds an error until somebody asks for it. With a long check interval, an error from an
    // unchecked frame surfaces at the next check, so the pass named in the log may not be the one
    // that caused it.
    void CheckPass(const char* where) {
        if (checkThisFrame) Check(where);
    }

    // Loops because several error flags can be pending and each call returns and clears just one.
    // Each error counts, but a code is logged only the first time: 0x0502 raised in two passes
    // adds 2 to the count and gives one line, naming the first pass.
    void Check(const char* where) {
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
            ++errors;
            bool seen = false;
            for (GLenum l : loggedErrors) seen = seen || l == e;
            if (seen) continue;
            loggedErrors.push_back(e);
            char line[96];
            std::snprintf(line, sizeof line, "GL error 0x%04x in %s", static_cast<unsigned>(e), where);
            Log::Error(line);
        }
    }

    GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& gpu = meshes[mesh.Id()];
        gpu.lastUsedFrame = frame;
        if (gpu.version == mesh.Version()) return gpu;
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
        }
        // Flat faces share their corners, each face's normal on its last vertex: a faceted mesh goes up
        // with about a third of its vertices, and a driver shading vertices on the CPU shades as many.
        const DeviceMesh device = ShareFlatVertices(mesh.Vertices(), mesh.Indices());
        bytes -= gpu.bytes;
        gpu.bytes = device.vertices.size() * sizeof(DeviceVertex) + device.indices.size() * sizeof(uint32_t);
        bytes += gpu.bytes;
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(device.vertices.size() * sizeof(DeviceVertex)),
                     device.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(device.indices.size() * sizeof(uint32_t)), device.indices.data(),
                     GL_STATIC_DRAW);
        const struct {
            GLuint location;
            GLint size;
            size_t offset;
        } attributes[] = {{0, 3, offsetof(DeviceVertex, position)},
                          {1, 3, offsetof(DeviceVertex, normal)},
                          {2, 1, offsetof(DeviceVertex, bone)},
                          {3, 1, offsetof(DeviceVertex, faceted)}};
        for (const auto& a : attributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(DeviceVertex),
                                  reinterpret_cast<const void*>(a.offset));
        }
        gpu.indexCount = static_cast<GLsizei>(device.indices.size());
        gpu.sameTriangles = mesh.IndicesValid() && device.indices.size() == mesh.Indices().size() / 3 * 3;
        gpu.version = mesh.Version();
        return gpu;
    }

    // Meshes not drawn for a while were most likely destroyed: free their buffers.
    void Sweep() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsedFrame > 600) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                bytes -= it->second.bytes;
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlBackend::GlBackend() : _state(std::make_unique<State>()) {}

// The only route to a usable backend: the constructor touches no GL, and a failed Init gives
// nullptr, with the destructor releasing whatever had been made. The GL context must already be
// current.
std::unique_ptr<GlBackend> GlBackend::Create() {
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->Init()) return nullptr;
    return backend;
}

bool GlBackend::Init() {
    State& s = *_state;
    s.es = GlApi::IsEs();
    const int version = GlApi::Version();
    if ((s.es && version < 30) || (!s.es && version < 33)) {
        Log::Error("The graphics driver offers OpenGL " + std::to_string(version / 10) + "." +
                   std::to_string(version % 10) + (s.es ? " ES" : "") + "; 3.3 (or ES 3.0) is needed");
        return false;
    }
    const std::string prefix = GlShaders::Prefix(s.es);
    s.litProgram = Link(prefix, GlShaders::kLitVertex, GlShaders::kLitFragment);
    s.spriteProgram = Link(prefix, GlShaders::kSpriteVertex, GlShaders::kSpriteFragment);
    if (!s.litProgram || !s.spriteProgram) return false;
    s.litDraw = glGetUniformLocation(s.litProgram, "u_draw");
    glUniformBlockBinding(s.litProgram, glGetUniformBlockIndex(s.litProgram, "Frame"), kFrameBinding);
    glUniformBlockBinding(s.litProgram, glGetUniformBlockIndex(s.litProgram, "Poses"), kPoseBinding);
    glGenBuffers(1, &s.frameBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, s.frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(GpuFrame), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, s.frameBuffer);
    s.bytes += sizeof(GpuFrame);
    glGenBuffers(1, &s.poseBuffer);
    GLint alignment = 256;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    const size_t window = static_cast<size_t>(GlShaders::kPosesPerWindow) * sizeof(GpuPose);
    // Windows start on the driver's alignment and on a whole pose of the staging array.
    const size_t step = std::lcm(static_cast<size_t>(std::max(alignment, 16)), sizeof(GpuPose));
    s.windowStride = (window + step - 1) / step * step;
    s.windowSlots = s.windowStride / sizeof(GpuPose);
    s.poseStaging.reserve(s.windowSlots * 8);
    s.planned.reserve(512);
    s.spriteViewProjection = glGetUniformLocation(s.spriteProgram, "u_viewProjection");
    s.spriteTexture = glGetUniformLocation(s.spriteProgram, "u_texture");
    s.spriteMode = glGetUniformLocation(s.spriteProgram, "u_mode");

    for (State::SpriteStream& stream : s.sprites) {
        glGenVertexArrays(1, &stream.vao);
        glGenBuffers(1, &stream.vbo);
        glBindVertexArray(stream.vao);
        glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    }
    glBindVertexArray(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    s.Check("setup");
    return true;
}

GlBackend::~GlBackend() {
    State& s = *_state;
    for (auto& [id, m] : s.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : s.textures) glDeleteTextures(1, &t.name);
    for (State::SpriteStream& stream : s.sprites) {
        if (stream.vao) glDeleteVertexArrays(1, &stream.vao);
        if (stream.vbo) glDeleteBuffers(1, &stream.vbo);
    }
    if (s.litProgram) glDeleteProgram(s.litProgram);
    if (s.frameBuffer) glDeleteBuffers(1, &s.frameBuffer);
    if (s.poseBuffer) glDeleteBuffers(1, &s.poseBuffer);
    if (s.spriteProgram) glDeleteProgram(s.spriteProgram);
}

void GlBackend::BeginFrame(int width, int height, Color clear) {
    State& s = *_state;
    ++s.frame;
    s.drawCalls = 0;
    if (s.frame % 300 == 0) s.Sweep();
    s.checkThisFrame = s.frame % State::kCheckInterval == 1 % State::kCheckInterval;
    s.width = width;
    s.height = height;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(Clamp01(clear.r), Clamp01(clear.g), Clamp01(clear.b), Clamp01(clear.a));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.CheckPass("clear");
}

void GlBackend::DrawMeshes(const Matrix4& viewProjection, const SceneLighting& lighting,
                           std::span<const MeshPose> poses, std::span<const MeshDraw> draws) {
    if (draws.empty()) return;
    State& s = *_state;
    // The camera and the light: once a frame, for every draw.
    GpuFrame frame{};
    std::copy(&viewProjection[0][0], &viewProjection[0][0] + 16, frame.viewProjection);
    const Vector3 direction = SafeNormalize(lighting.direction);
    const Vector3 light = Vector3(lighting.color.r, lighting.color.g, lighting.color.b) * lighting.intensity;
    const float lightDirection[4] = {direction.x, direction.y, direction.z, 0};
    const float lightColor[4] = {light.x, light.y, light.z, 0};
    const float ambient[4] = {lighting.ambient.r, lighting.ambient.g, lighting.ambient.b, 0};
    std::copy(lightDirection, lightDirection + 4, frame.lightDirection);
    std::copy(lightColor, lightColor + 4, frame.lightColor);
    std::copy(ambient, ambient + 4, frame.ambient);
    glBindBuffer(GL_UNIFORM_BUFFER, s.frameBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof frame, &frame);

    // Every pose of the frame goes up at once, in windows a draw never straddles: a draw of more
    // copies than a window holds is split.
    const uint32_t perWindow = GlShaders::kPosesPerWindow;
    s.poseStaging.clear();
    s.planned.clear();
    uint32_t window = 0, used = 0;
    s.poseStaging.resize(s.windowSlots);
    const MeshDraw* last = nullptr;
    for (const MeshDraw& d : draws) {
        if (!d.mesh || d.bones == 0 || d.bones > perWindow || d.first + d.bones * d.instances > poses.size())
            continue;
        // Runs of one mesh drawn apart take the poses already up for the run before.
        if (last && d.instances == 1 && last->instances == 1 && d.first == last->first &&
            d.bones == last->bones && !s.planned.empty()) {
            PlannedDraw again = s.planned.back();
            again.transparent = d.transparent;
            again.mesh = d.mesh;
            again.firstIndex = d.firstIndex;
            again.indexCount = d.indexCount;
            s.planned.push_back(again);
            last = &d;
            continue;
        }
        last = &d;
        for (uint32_t done = 0; done < d.instances;) {
            if (used + d.bones > perWindow) {
                ++window;
                used = 0;
                s.poseStaging.resize(s.windowSlots * (window + 1));
            }
            const uint32_t copies = std::min(d.instances - done, (perWindow - used) / d.bones);
            const MeshPose* from = poses.data() + d.first + done * d.bones;
            GpuPose* to = s.poseStaging.data() + window * s.windowSlots + used;
            for (uint32_t i = 0; i < copies * d.bones; ++i) {
                const MeshPose& p = from[i];
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 4; ++c) to[i].row[r][c] = p.model[c][r];
                to[i].color[0] = p.color.r;
                to[i].color[1] = p.color.g;
                to[i].color[2] = p.color.b;
                to[i].color[3] = p.color.a;
                to[i].params[0] = p.mode == ShadingMode::Lit ? 1.0f : 0.0f;
                to[i].params[1] = to[i].params[2] = to[i].params[3] = 0;
            }
            s.planned.push_back(
                {d.mesh, window, used, d.bones, copies, d.transparent, d.firstIndex, d.indexCount});
            used += copies * d.bones;
            done += copies;
        }
    }
    const size_t bytes = s.poseStaging.size() * sizeof(GpuPose);
    glBindBuffer(GL_UNIFORM_BUFFER, s.poseBuffer);
    if (bytes > s.poseBufferBytes) {
        s.bytes -= s.poseBufferBytes;
        s.poseBufferBytes = bytes * 2;
        s.bytes += s.poseBufferBytes;
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(s.poseBufferBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.poseStaging.data());

    glUseProgram(s.litProgram);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view flips z (our nodes look along +z), which mirrors the winding seen on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    bool blending = false;
    uint32_t bound = ~uint32_t(0);
    // What the last draw set, so the runs of one mesh set nothing again.
    GLuint boundVao = 0;
    uint32_t setFirst = ~uint32_t(0), setBones = 0;
    for (const PlannedDraw& d : s.planned) {
        if (d.transparent != blending) {
            blending = d.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (d.window != bound) {
            bound = d.window;
            glBindBufferRange(GL_UNIFORM_BUFFER, kPoseBinding, s.poseBuffer,
                              static_cast<GLintptr>(d.window * s.windowStride),
                              static_cast<GLsizeiptr>(perWindow * sizeof(GpuPose)));
        }
        const GpuMesh& gpu = s.Upload(*d.mesh);
        if (d.first != setFirst || d.bones != setBones) {
            setFirst = d.first;
            setBones = d.bones;
            glUniform2i(s.litDraw, static_cast<GLint>(d.first), static_cast<GLint>(d.bones));
        }
        if (gpu.vao != boundVao) {
            boundVao = gpu.vao;
            glBindVertexArray(gpu.vao);
        }
        // Part of the mesh where its triangles are the device's one for one; else all of it.
        const auto total = static_cast<uint32_t>(gpu.indexCount);
        const uint32_t from = gpu.sameTriangles ? std::min(d.firstIndex, total) : 0;
        const uint32_t count = gpu.sameTriangles ? std::min(d.indexCount, total - from) : total;
        const auto* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(from) * sizeof(uint32_t));
        if (count == 0) continue;
        if (d.instances == 1)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset);
        else
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, offset,
                                    static_cast<GLsizei>(d.instances));
        ++s.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    s.CheckPass("mesh pass");
}

void GlBackend::DrawSprites(const Matrix4& viewProjection, std::span<const SpriteVertex> vertices,
                            std::span<const SpriteBatch> batches, const SpriteChanges& changes) {
    if (vertices.empty()) return;
    State& s = *_state;
    const bool world = changes.pass == SpritePass::World;
    State::SpriteStream& stream = s.sprites[world ? 0 : 1];
    glUseProgram(s.spriteProgram);
    if (!world) {
        // The screen's sprites pass a depth test against a depth cleared to the far end, so they
        // are drawn in the very state of the world's: a driver that builds a shader for each state
        // (a software one does, on a first frame) builds one for both.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // World sprites often lie on a surface (an aiming line on the ground): pulled a hair towards the
    // eye, they never fight its depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniformMatrix4fv(s.spriteViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1i(s.spriteTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(stream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
    constexpr size_t kVertex = sizeof(SpriteVertex);
    if (vertices.size() > stream.capacity) {
        // A new, larger store holds nothing yet: all of it goes up.
        s.bytes -= stream.capacity * kVertex;
        stream.capacity = vertices.size() * 2;
        s.bytes += stream.capacity * kVertex;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity * kVertex), nullptr,
                     GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * kVertex),
                        vertices.data());
    } else if (changes.first < vertices.size() && changes.count > 0) {
        const size_t count = std::min(changes.count, vertices.size() - changes.first);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(changes.first * kVertex),
                        static_cast<GLsizeiptr>(count * kVertex), vertices.data() + changes.first);
    }
    bool scissor = false;
    for (const SpriteBatch& b : batches) {
        int mode = 0;
        if (b.texture) {
            auto it = s.textures.find(b.texture);
            if (it != s.textures.end()) {
                glBindTexture(GL_TEXTURE_2D, it->second.name);
                mode = it->second.format == TextureFormat::Alpha8 ? 2 : 1;
            }
        }
        if (b.clipped != scissor) {
            scissor = b.clipped;
            if (scissor)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
        }
        if (scissor) glScissor(b.clip.x, b.clip.y, std::max(0, b.clip.width), std::max(0, b.clip.height));
        glUniform1i(s.spriteMode, mode);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++s.drawCalls;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    s.CheckPass(world ? "world sprite pass" : "screen sprite pass");
}

// Only hands the queued commands to the driver; it neither waits for them nor swaps buffers.
void GlBackend::EndFrame() {
    glFlush();
}

void GlBackend::CreateTexture(uint32_t id, int width, int height, TextureFormat format,
                              const uint8_t* pixels) {
    State& s = *_state;
    DestroyTexture(id);
    GpuTexture t;
    t.width = width;
    t.height = height;
    t.format = format;
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (format == TextureFormat::Alpha8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    s.Check("texture upload");
    s.bytes += t.Bytes();
    s.textures.emplace(id, t);
}

// Here pixels points at the region's first texel inside a larger image, and rowLength is that
// image's width in texels. For a region 20 wide in an image 1024 wide, GL skips 1004 texels after
// each row; 0 means the rows are packed tightly. An unknown id or an empty region does nothing.
void GlBackend::UpdateTextureRegion(uint32_t id, int x, int y, int width, int height, const uint8_t* pixels,
                                    int rowLength) {
    State& s = *_state;
    auto it = s.textures.find(id);
    if (it == s.textures.end() || width <= 0 || height <= 0) return;
    const GpuTexture& t = it->second;
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height,
                    t.format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Row length is global state, and CreateTexture relies on it being 0 for its tightly packed
    // pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    s.CheckPass("texture update");
}

void GlBackend::DestroyTexture(uint32_t id) {
    State& s = *_state;
    auto it = s.textures.find(id);
    if (it == s.textures.end()) return;
    glDeleteTextures(1, &it->second.name);
    s.bytes -= it->second.Bytes();
    s.textures.erase(it);
}

// Gives the current frame as RGBA, top row first. Before the first BeginFrame the size is 0 and it
// returns false, leaving rgba untouched. glReadPixels waits for the drawing to finish, so this is
// slow to call every frame.
bool GlBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    State& s = *_state;
    width = s.width;
    height = s.height;
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    s.Check("read pixels");
    // GL's rows run from the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 already sits in its place.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return true;
}

// Counts errors found by the checks that ran, repeats included, so it can be higher than the
// number of log lines.
int GlBackend::ErrorCount() const {
    return _state->errors;
}

int GlBackend::DrawCalls() const {
    return _state->drawCalls;
}

uint64_t GlBackend::DeviceBytes() const {
    return _state->bytes;
}

const char* GlBackend::Name() const {
    return _state->es ? "gles" : "gl";
}

}  // namespace Platform
