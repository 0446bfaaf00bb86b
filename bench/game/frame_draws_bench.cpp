// frame_draws: the main thread's CPU time of one level-9 match frame drawn by our renderer (its
// meshes, sprites and HUD, presented), against a bare GL program drawing the same triangles with the
// same shaders in the fewest draws it can: the meshes pre-posed and merged into one buffer per
// material (flat faces sharing corners, as ours upload them), the sprites in one draw per texture. Both draw
// one frozen frame of a match the built-in player is playing. Also prints `figure draws_per_frame <n>`: our
// draws in that frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/engine_setup.h"
#include "game/autoplay/autoplay_player.h"
#include "game/match/game_controller.h"
#include "game/scene/game_scene.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/pointer_input.h"
#include "platform/render/flat_vertex_sharing.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/storage/open_store.h"
#include "platform/storage/prefs.h"
#include "tessel/boot/init_scene.h"

namespace {

namespace fs = std::filesystem;
using Platform::Color;
using Platform::Matrix4;
using Platform::Vector3;

// Plays a real match in a window until play is under way, records what the renderer hands its
// backend for one frozen frame, then times two ways of drawing that frame. Match() builds the
// shared match once: its constructor ticks the engine, swaps in a recording backend for two
// renders and puts a GL backend back. One benchmark keeps calling the real renderer; the other
// builds a BareFrame from the recording and replays it in the same window. The engine is not
// ticked after the recording, so both sides draw the same moment.
constexpr int kMatchLevel = 9;
// A seed whose player goes straight to the match (another may open the store first).
constexpr uint64_t kSeed = 0;
// Frames of the match before the one drawn: the player has grabbed and thrown by then.
constexpr int kIntoTheMatch = 240;
// Bounds the wait for play to begin: 3600 ticks of 1/60 s, one minute of game time.
constexpr int kMostFrames = 60 * 60;

// Counts only the calling thread's time on the CPU, so time spent blocked, such as waiting for the
// display in Present, and work done on other threads stay out of the figure.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What one frame handed the backend, kept to draw again bare.
class CaptureBackend : public Platform::RenderBackend {
public:
    // One DrawSprites call, held as copies because the spans it arrives in own nothing. A batch's
    // first counts from the start of this pass's own vertices.
    struct Pass {
        Matrix4 viewProjection{1.0f};
        std::vector<Platform::SpriteVertex> vertices;
        std::vector<Platform::SpriteBatch> batches;
    };
    // Pixels are packed without row padding, one byte a texel for Alpha8 and four otherwise;
    // UpdateTextureRegion and the upload in BareFrame both rely on that.
    struct Texture {
        int width = 0, height = 0;
        Platform::TextureFormat format = Platform::TextureFormat::Rgba8;
        std::vector<uint8_t> pixels;
    };
    const char* Name() const override { return "capture"; }
    // Only the passes are emptied, since DrawSprites appends to them while DrawMeshes overwrites
    // its lists. Textures must outlive the frame: they are created once and drawn by later frames.
    void BeginFrame(int w, int h, Color c) override {
        width = w;
        height = h;
        clear = c;
        passes.clear();
    }
    // Replaces the poses and draws, so the last call before the capture is read is the one kept.
    // Vertices and indices are not copied here; BuildMaterials reads them later through each
    // draw's mesh.
    void DrawMeshes(const Matrix4& vp, const Platform::SceneLighting& l,
                    std::span<const Platform::MeshPose> p, std::span<const Platform::MeshDraw> d) override {
        viewProjection = vp;
        lighting = l;
        poses.assign(p.begin(), p.end());
        draws.assign(d.begin(), d.end());
    }
    // Passes are kept in call order, which Draw replays. The changes can be ignored because the
    // whole vertex list is copied each time.
    void DrawSprites(const Matrix4& vp, std::span<const Platform::SpriteVertex> v,
                     std::span<const Platform::SpriteBatch> b, const Platform::SpriteChanges&) override {
        passes.push_back({vp, {v.begin(), v.end()}, {b.begin(), b.end()}});
    }
    void EndFrame() override {}
    void CreateTexture(uint32_t id, int w, int h, Platform::TextureFormat f, const uint8_t* pixels) override {
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) *
                             (f == Platform::TextureFormat::Alpha8 ? 1u : 4u);
        // No pixels: a page of pictures, each written into it before it is drawn.
        textures[id] = {w, h, f,
                        pixels ? std::vector<uint8_t>(pixels, pixels + bytes) : std::vector<uint8_t>(bytes)};
    }
    void UpdateTextureRegion(uint32_t id, int x, int y, int w, int h, const uint8_t* pixels,
                             int row) override {
        Texture& t = textures[id];
        const size_t texel = t.format == Platform::TextureFormat::Alpha8 ? 1 : 4;
        for (int r = 0; r < h; ++r)
            std::copy_n(pixels + static_cast<size_t>(r * row) * texel, static_cast<size_t>(w) * texel,
                        t.pixels.data() + (static_cast<size_t>((y + r) * t.width + x)) * texel);
    }
    void DestroyTexture(uint32_t id) override { textures.erase(id); }
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

    int width = 0, height = 0;
    Color clear;
    Matrix4 viewProjection{1.0f};
    Platform::SceneLighting lighting;
    std::vector<Platform::MeshPose> poses;
    std::vector<Platform::MeshDraw> draws;
    std::vector<Pass> passes;
    std::map<uint32_t, Texture> textures;
};

GLuint Compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // GL copies the text during this call, so the temporary string passed in may die when Compile
    // returns. A null length array means the text ends at its terminator.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Program(const char* vertex, const char* fragment) {
    // The prefix depends on the kind of context, desktop GL or GL ES, so a context must be current
    // before this is called.
    const std::string prefix = Platform::GlShaders::Prefix(!epoxy_is_desktop_gl());
    GLuint program = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertex),
           fs = Compile(GL_FRAGMENT_SHADER, prefix + fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are attached, so this only marks them; GL frees them once the program no longer
    // holds them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// The captured frame as a bare GL program draws it: the meshes' triangles posed beforehand and merged
// into one buffer per material (colour and shading), each drawn with one pose that changes nothing;
// the sprites of each pass in one draw per texture.
class BareFrame {
public:
    // Makes GL calls throughout, so it needs a current context. It keeps a reference to the
    // capture, which must outlive it and stay unchanged, because Draw still reads the size, clear
    // colour and pass matrices from it.
    explicit BareFrame(const CaptureBackend& frame) : _frame(frame) {
        _mesh = Program(Platform::GlShaders::kLitVertex, Platform::GlShaders::kLitFragment);
        _sprite = Program(Platform::GlShaders::kSpriteVertex, Platform::GlShaders::kSpriteFragment);
        // Binding points 0 and 1 must match the ones Draw binds the frame and pose buffers to.
        glUniformBlockBinding(_mesh, glGetUniformBlockIndex(_mesh, "Frame"), 0);
        glUniformBlockBinding(_mesh, glGetUniformBlockIndex(_mesh, "Poses"), 1);
        BuildMaterials();
        BuildSprites();
        for (const auto& [id, t] : frame.textures) {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and without
            // this line the texture would be incomplete and would not sample properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            const bool alpha = t.format == Platform::TextureFormat::Alpha8;
            // Rows are packed tightly. With the default alignment of 4, GL would step 8 bytes for
            // each row of an Alpha8 texture 5 texels wide and skew the picture.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width, t.height, 0,
                         alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
            // The second value is the u_mode Draw sets for this texture: 2 for Alpha8, 1 for
            // colour. Mode 0 is left for sprites whose texture was not captured.
            _textures[id] = {name, alpha ? 2 : 1};
        }
    }
    // One for each glDrawElements and glDrawArrays call that Draw makes.
    int Draws() const { return static_cast<int>(_materials.size() + _spriteDraws.size()); }

    // Sets the state it needs on each call rather than trusting what the last user of the context
    // left. Meshes come first, so that sprites can be tested against their depth.
    void Draw() {
        glViewport(0, 0, _frame.width, _frame.height);
        // glClear obeys the depth mask, so with writes off the old depth values would survive into
        // this frame.
        glDepthMask(GL_TRUE);
        glClearColor(_frame.clear.r, _frame.clear.g, _frame.clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(_mesh);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, _frameBlock);
        // The whole window is bound even if few slots are filled, because a bound range must be at
        // least as large as the uniform block the shader declares.
        glBindBufferRange(GL_UNIFORM_BUFFER, 1, _poseBlock, 0,
                          Platform::GlShaders::kPosesPerWindow * Platform::GlShaders::kPoseBytes);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        const GLint draw = glGetUniformLocation(_mesh, "u_draw");
        for (size_t m = 0; m < _materials.size(); ++m) {
            // Blending goes on and depth writes go off at the first transparent material and are
            // not switched back inside the loop. That works only because BuildMaterials puts the
            // transparent ones last.
            const bool glass = _materials[m].transparent;
            if (glass) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            // The material's position in the list is also its slot in the poses block, so the two
            // orders must agree.
            glUniform2i(draw, static_cast<GLint>(m), 1);
            glBindVertexArray(_materials[m].vao);
            glDrawElements(GL_TRIANGLES, _materials[m].count, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_CULL_FACE);
        glUseProgram(_sprite);
        glEnable(GL_BLEND);
        // Alpha has its own source factor so that it builds up as coverage: a sprite of alpha 0.5
        // over an opaque pixel leaves 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA for both would leave
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so nearer meshes still hide sprites, but sprites do not hide
        // one another by depth; their draw order decides.
        glDepthMask(GL_FALSE);
        const GLint viewProjection = glGetUniformLocation(_sprite, "u_viewProjection");
        const GLint mode = glGetUniformLocation(_sprite, "u_mode");
        for (const SpriteDraw& d : _spriteDraws) {
            glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &_frame.passes[d.pass].viewProjection[0][0]);
            const auto found = _textures.find(d.texture);
            // A texture id missing from the capture leaves the previous texture bound, and mode 0
            // is sent instead.
            if (found != _textures.end()) glBindTexture(GL_TEXTURE_2D, found->second.first);
            glUniform1i(mode, found != _textures.end() ? found->second.second : 0);
            glBindVertexArray(d.vao);
            glDrawArrays(GL_TRIANGLES, 0, d.count);
        }
        // Puts back the state changed above, so that whoever uses the context next does not
        // inherit blending, masked depth writes or this frame's vertex array.
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

private:
    struct Material {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        bool transparent = false;
    };
    struct SpriteDraw {
        size_t pass;
        uint32_t texture;
        GLuint vao, vbo;
        GLsizei count;
    };

    // Works in three steps: pose each corner and sort it into a group by colour, shading mode and
    // transparency; upload each group as one indexed mesh; then fill the two uniform buffers. The
    // map's key order makes the material order the same for the same capture.
    void BuildMaterials() {
        // Every copy and bone posed on the CPU, grouped by what it looks like.
        std::map<std::tuple<float, float, float, float, int, bool>, std::vector<Platform::MeshVertex>> groups;
        std::vector<float> colours;
        for (const Platform::MeshDraw& d : _frame.draws) {
            // The triangles our draw covers (a run of a mesh, a skin's shown bones), as ours draws them.
            const auto& indices = d.mesh->Indices();
            // Both ends are clamped to the mesh. With 36 indices, a draw from 30 for 12 covers 30
            // to 36, and one starting past the end covers nothing.
            const size_t from = std::min<size_t>(d.firstIndex, indices.size());
            const size_t to = from + std::min<size_t>(d.indexCount, indices.size() - from);
            for (uint32_t copy = 0; copy < d.instances; ++copy) {
                const auto& vertices = d.mesh->Vertices();
                for (size_t k = from; k < to; ++k) {
                    const Platform::MeshVertex& v = vertices[indices[k]];
                    // Poses lie copy after copy, one for each bone. With first 10, 3 bones a copy,
                    // copy 2 and bone 1, the pose is 10 + 2 * 3 + 1 = 17. The bone is stored as a
                    // float, and adding 0.5 before the cast rounds it to the nearest whole number.
                    const Platform::MeshPose& pose =
                        _frame.poses[d.first + copy * d.bones + static_cast<uint32_t>(v.bone + 0.5f)];
                    // An all-zero matrix means nothing to show, and its inverse below would not be
                    // finite. Skipping and grouping go corner by corner, so triangles stay whole
                    // only when their three corners share the same look and are skipped together.
                    if (pose.model == Matrix4(0.0f)) continue;
                    // The inverse transpose keeps normals square to the surface under uneven
                    // scaling: stretching x by 2 halves the normal's x. The length may change and
                    // is not corrected here.
                    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(pose.model)));
                    const auto key = std::make_tuple(pose.color.r, pose.color.g, pose.color.b, pose.color.a,
                                                     static_cast<int>(pose.mode), d.transparent);
                    // The bone becomes 0 because the vertex is now in its final place and its
                    // material has a single pose.
                    groups[key].push_back(
                        {Vector3(pose.model * Platform::Vector4(v.position, 1.0f)), normals * v.normal, 0});
                }
            }
        }
        // Filled in step with _materials, one pose for each, so the two lists can be reordered
        // alike below.
        std::vector<Platform::MeshPose> identity;
        for (auto& [key, posed] : groups) {
            // As our backend uploads a mesh: flat faces share their corners (the same vertices, so the
            // comparison is of the draws, not of the upload).
            std::vector<uint32_t> order(posed.size());
            // The groups hold one vertex for each triangle corner, already in drawing order, so
            // the indices simply count up. ShareFlatVertices then finds the corners that can be
            // merged.
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
            const Platform::DeviceMesh shared = Platform::ShareFlatVertices(posed, order);
            const std::vector<Platform::DeviceVertex>& vertices = shared.vertices;
            Material m;
            m.count = static_cast<GLsizei>(shared.indices.size());
            m.transparent = std::get<5>(key);
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            using V = Platform::DeviceVertex;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)),
                         vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &m.ibo);
            // The vertex array records the index buffer bound while it is current, so it has to be
            // bound before this line; Draw then needs to bind only the vertex array.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(shared.indices.size() * sizeof(uint32_t)),
                         shared.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                                  reinterpret_cast<const void*>(offsetof(V, normal)));
            // Location 2 is not enabled, so a shader reading it gets the same constant for every
            // vertex, whose x is 0 by default.
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(V),
                                  reinterpret_cast<const void*>(offsetof(V, faceted)));
            _materials.push_back(m);
            identity.push_back({Matrix4(1.0f),
                                Color(std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)),
                                static_cast<Platform::ShadingMode>(std::get<4>(key))});
        }
        // Transparent ones last, as in our frame.
        std::stable_partition(_materials.begin(), _materials.end(),
                              [](const Material& m) { return !m.transparent; });
        // The poses block: one pose per material, in the shader's layout.
        std::vector<float> block(static_cast<size_t>(Platform::GlShaders::kPosesPerWindow) * 20, 0.0f);
        std::vector<Platform::MeshPose> ordered;
        for (size_t m = 0; m < identity.size(); ++m) ordered.push_back(identity[m]);
        // The same stable split as for _materials keeps slot m and material m together. This
        // relies on draws marked transparent being the ones whose poses have the Transparent mode.
        std::stable_partition(ordered.begin(), ordered.end(), [](const Platform::MeshPose& p) {
            return p.mode != Platform::ShadingMode::Transparent;
        });
        for (size_t m = 0;
             m < ordered.size() && m < static_cast<size_t>(Platform::GlShaders::kPosesPerWindow); ++m) {
            // A slot is 20 floats, so material 2 starts at float 40. Floats 0 to 11 hold three
            // rows of an identity transform, with ones at 0, 5 and 10; 12 to 15 hold the colour,
            // and 16 is 1 only for Lit.
            float* p = &block[m * 20];
            p[0] = p[5] = p[10] = 1;
            const Color& c = ordered[m].color;
            p[12] = c.r;
            p[13] = c.g;
            p[14] = c.b;
            p[15] = c.a;
            p[16] = ordered[m].mode == Platform::ShadingMode::Lit ? 1.0f : 0.0f;
        }
        glGenBuffers(1, &_poseBlock);
        glBindBuffer(GL_UNIFORM_BUFFER, _poseBlock);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(block.size() * sizeof(float)), block.data(),
                     GL_STATIC_DRAW);
        const Vector3 direction = Platform::SafeNormalize(_frame.lighting.direction);
        const Color& lc = _frame.lighting.color;
        const float intensity = _frame.lighting.intensity;
        // 16 floats of matrix and three groups of four: direction, light colour already multiplied
        // by intensity, and ambient. The fourth float of each group is padding, since the uniform
        // block starts each of them on a 16-byte boundary.
        float frame[28] = {};
        std::copy(&_frame.viewProjection[0][0], &_frame.viewProjection[0][0] + 16, frame);
        const float rest[12] = {direction.x,
                                direction.y,
                                direction.z,
                                0,
                                lc.r * intensity,
                                lc.g * intensity,
                                lc.b * intensity,
                                0,
                                _frame.lighting.ambient.r,
                                _frame.lighting.ambient.g,
                                _frame.lighting.ambient.b,
                                0};
        std::copy(rest, rest + 12, frame + 16);
        glGenBuffers(1, &_frameBlock);
        glBindBuffer(GL_UNIFORM_BUFFER, _frameBlock);
        glBufferData(GL_UNIFORM_BUFFER, sizeof frame, frame, GL_STATIC_DRAW);
    }

    // Merges batches only within a pass, since each pass has its own matrix. Drawing order becomes
    // ascending texture id: batches using textures 5, 3, 5 become one draw of 3, then one of 5.
    // The vertices are the same, but overlapping sprites may stack differently.
    void BuildSprites() {
        for (size_t pass = 0; pass < _frame.passes.size(); ++pass) {
            std::map<uint32_t, std::vector<Platform::SpriteVertex>> byTexture;
            const auto& p = _frame.passes[pass];
            for (const Platform::SpriteBatch& b : p.batches)
                byTexture[b.texture].insert(byTexture[b.texture].end(), p.vertices.begin() + b.first,
                                            p.vertices.begin() + b.first + b.count);
            for (auto& [texture, vertices] : byTexture) {
                SpriteDraw d{pass, texture, 0, 0, static_cast<GLsizei>(vertices.size())};
                glGenVertexArrays(1, &d.vao);
                glGenBuffers(1, &d.vbo);
                glBindVertexArray(d.vao);
                glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
                glBufferData(GL_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(vertices.size() * sizeof(Platform::SpriteVertex)),
                             vertices.data(), GL_STATIC_DRAW);
                using V = Platform::SpriteVertex;
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
                glEnableVertexAttribArray(1);
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                                      reinterpret_cast<const void*>(offsetof(V, uv)));
                glEnableVertexAttribArray(2);
                glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V),
                                      reinterpret_cast<const void*>(offsetof(V, color)));
                _spriteDraws.push_back(d);
            }
        }
        // Unbinding keeps later buffer or attribute calls from altering the last sprite draw's
        // vertex array.
        glBindVertexArray(0);
    }

    const CaptureBackend& _frame;
    GLuint _mesh = 0, _sprite = 0, _frameBlock = 0, _poseBlock = 0;
    std::vector<Material> _materials;
    std::vector<SpriteDraw> _spriteDraws;
    // From the renderer's texture id to the GL name made for it here and its u_mode value.
    std::map<uint32_t, std::pair<GLuint, int>> _textures;
};

// A level-9 match played by the built-in player in a window, stopped kIntoTheMatch frames in; its
// last frame captured.
struct MatchInAWindow {
    fs::path folder;
    std::unique_ptr<Platform::KeyValueStore> store;
    std::unique_ptr<Platform::Prefs::Use> prefs;
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::Window> window;
    CaptureBackend capture;
    std::string error;

    // On success the match is frozen and captured, with a GL backend in place for timing. If the
    // window cannot be opened it returns early, leaving window null and the reason in error, which
    // both benchmarks check before doing anything else.
    MatchInAWindow() {
        folder = fs::temp_directory_path() / ("snowfight-bench-draws-" + std::to_string(getpid()));
        // The process id keeps concurrent runs apart, but ids are reused, so a folder left by an
        // earlier run is cleared to start from an empty save.
        fs::remove_all(folder);
        fs::create_directories(folder);
        store = Platform::OpenStore(folder);
        // SaveProgressAt is given no store, so the preferences must be in use on this one first,
        // and the level must be saved before the scenes load.
        prefs = std::make_unique<Platform::Prefs::Use>(*store);
        Game::GameController::SaveProgressAt(kMatchLevel);
        Platform::EngineOptions options;
        options.seed = kSeed;
        options.resourcesFolder = std::string(SNOWFIGHT_ASSETS_DIR) + "/Resources";
        engine = std::make_unique<Platform::Engine>(options);
        App::AddSystems(*engine, false, 540, 1080);
        engine->AddSystem<Game::Autoplay::AutoplayPlayer>(*engine->GetSystem<Platform::PointerInput>(),
                                                          kSeed);
        Tessel::RegisterInitScene(*engine, folder);
        Game::RegisterGameScene(*engine);
        engine->LoadScene("InitScene");
        window = Platform::Window::Open(*engine, {}, error);
        if (!window) return;
        auto frame = [&] {
            window->PumpEvents();
            engine->Tick(1.0f / 60.0f);
            window->Present();
        };
        int frames = 0;
        // The controller's instance is null until the game has one, so the early frames count as
        // not playing.
        auto playing = [] {
            const Game::GameController* game = Game::GameController::Instance();
            return game && game->GetGameState() == Game::GameState::GamePlay;
        };
        for (; frames < kMostFrames && !playing(); ++frames) frame();
        for (int i = 0; i < kIntoTheMatch; ++i) frame();
        Platform::Renderer& renderer = Renderer();
        // The capture receives only what the renderer sends while this backend is in place. No
        // tick separates the two renders, so both show the same moment, and the second BeginFrame
        // discards the first one's passes.
        renderer.SetBackend(std::unique_ptr<Platform::RenderBackend>(new Forwarding(capture)));
        renderer.OnRender();
        renderer.OnRender();  // the pictures painted anew for it are drawn by now
        renderer.SetBackend(Platform::GlBackend::Create());
    }
    ~MatchInAWindow() {
        // Quitting is announced while everything still exists. The window then goes before the
        // engine it was opened on, and the preferences before the store they use; the folder is
        // removed once nothing has it open.
        if (engine) engine->ApplicationQuitting.Raise();
        window.reset();
        engine.reset();
        prefs.reset();
        store.reset();
        fs::remove_all(folder);
    }
    Platform::Renderer& Renderer() { return *engine->GetSystem<Platform::Renderer>(); }

private:
    // The capture stays the match's: the renderer owns only this.
    struct Forwarding : CaptureBackend {
        // DestroyTexture is not forwarded: the inherited one erases from this object's own map,
        // which stays empty. Textures the renderer drops when it gives up this backend therefore
        // remain in the capture for BareFrame.
        explicit Forwarding(CaptureBackend& to) : target(to) {}
        void BeginFrame(int w, int h, Color c) override { target.BeginFrame(w, h, c); }
        void DrawMeshes(const Matrix4& vp, const Platform::SceneLighting& l,
                        std::span<const Platform::MeshPose> p,
                        std::span<const Platform::MeshDraw> d) override {
            target.DrawMeshes(vp, l, p, d);
        }
        void DrawSprites(const Matrix4& vp, std::span<const Platform::SpriteVertex> v,
                         std::span<const Platform::SpriteBatch> b,
                         const Platform::SpriteChanges& c) override {
            target.DrawSprites(vp, v, b, c);
        }
        void CreateTexture(uint32_t id, int w, int h, Platform::TextureFormat f, const uint8_t* p) override {
            target.CreateTexture(id, w, h, f, p);
        }
        void UpdateTextureRegion(uint32_t id, int x, int y, int w, int h, const uint8_t* p,
                                 int row) override {
            target.UpdateTextureRegion(id, x, y, w, h, p, row);
        }
        CaptureBackend& target;
    };
};

// Built on first use and shared, so whichever benchmark runs first pays for playing the match and
// both draw the same frame.
MatchInAWindow& Match() {
    static MatchInAWindow match;
    return match;
}

void FrameDrawsOurs(benchmark::State& state) {
    MatchInAWindow& match = Match();
    if (!match.window) {
        state.SkipWithError(match.error.c_str());
        return;
    }
    Platform::Renderer& renderer = match.Renderer();
    // Untimed frames let first-use costs, such as uploads to the new backend, settle. They also
    // ensure LastFrame describes a finished frame before it is printed.
    for (int i = 0; i < 30; ++i) {
        renderer.OnRender();
        match.window->Present();
    }
    // The library may call this function several times while it settles on an iteration count; the
    // figure is printed once for the whole process.
    static bool told = false;
    if (!told) {
        std::printf("figure draws_per_frame %d\n", renderer.LastFrame().drawCalls);
        told = true;
    }
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        match.window->PumpEvents();
        renderer.OnRender();
        match.window->Present();
        state.SetIterationTime(ThreadCpuSeconds() - start);
    }
    state.counters["draws"] = renderer.LastFrame().drawCalls;
}

void FrameDrawsBaseline(benchmark::State& state) {
    MatchInAWindow& match = Match();
    if (!match.window) {
        state.SkipWithError(match.error.c_str());
        return;
    }
    // Built only once the window is known to exist, and kept across repeated calls. Match's static
    // object was finished earlier, so it is destroyed later and the reference held here stays
    // valid.
    static BareFrame bare(match.capture);
    for (int i = 0; i < 30; ++i) {
        bare.Draw();
        match.window->Present();
    }
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        // Pumping events and presenting are timed here as in the other benchmark, so both carry
        // the same window cost and the difference lies in the drawing.
        match.window->PumpEvents();
        bare.Draw();
        match.window->Present();
        state.SetIterationTime(ThreadCpuSeconds() - start);
    }
    state.counters["draws"] = bare.Draws();
}

}  // namespace

// Manual time makes the library report the thread CPU seconds passed to SetIterationTime instead
// of its own clock.
BENCHMARK(FrameDrawsOurs)->Name("frame_draws/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameDrawsBaseline)->Name("frame_draws/baseline")->UseManualTime()->Unit(benchmark::kMicrosecond);
