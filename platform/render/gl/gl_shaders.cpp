// Shader sources: flat-shaded lit and unlit meshes, skinned or instanced from one array of poses
// (colours clamped here, never before), and sprites
// (plain, RGBA-textured or coverage-textured for glyphs).
#include "platform/render/gl/gl_shaders.h"

namespace Platform::GlShaders {

std::string Prefix(bool es) {
    return std::string(es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                          : "#version 330 core\n") +
           "#define POSES_PER_WINDOW " + std::to_string(kPosesPerWindow) + "\n";
}

// The frame's camera and light, set once a frame; and the poses of its meshes, a window of them at a
// time. A vertex takes its pose by its draw's first pose, its copy and its bone.
#define SNOWFIGHT_MESH_BLOCKS                                                                           \
    "struct Pose { vec4 row0; vec4 row1; vec4 row2; vec4 color; vec4 params; };\n"                      \
    "layout(std140) uniform Frame { mat4 u_viewProjection; vec4 u_lightDirection; vec4 u_lightColor;\n" \
    "    vec4 u_ambient; };\n"

const char* const kLitVertex = SNOWFIGHT_MESH_BLOCKS R"(
layout(std140) uniform Poses { Pose u_poses[POSES_PER_WINDOW]; };
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_bone;
layout(location = 3) in float a_faceted;  // on a face's last vertex: the face takes its normal flat
uniform ivec2 u_draw;  // first pose in the window, bones per copy
out vec3 v_normal;
flat out vec3 v_faceNormal;
flat out float v_faceted;
flat out vec4 v_color;
flat out float v_lit;
void main() {
    Pose p = u_poses[u_draw.x + gl_InstanceID * u_draw.y + int(a_bone + 0.5)];
    vec4 position = vec4(a_position, 1.0);
    vec3 world = vec3(dot(p.row0, position), dot(p.row1, position), dot(p.row2, position));
    // The normal goes by the pose's inverse transpose: its cofactors, turned back where it mirrors.
    vec3 c0 = vec3(p.row0.x, p.row1.x, p.row2.x);
    vec3 c1 = vec3(p.row0.y, p.row1.y, p.row2.y);
    vec3 c2 = vec3(p.row0.z, p.row1.z, p.row2.z);
    vec3 n = cross(c1, c2) * a_normal.x + cross(c2, c0) * a_normal.y + cross(c0, c1) * a_normal.z;
    v_normal = dot(c0, cross(c1, c2)) < 0.0 ? -n : n;
    v_faceNormal = v_normal;
    v_faceted = a_faceted;
    v_color = p.color;
    v_lit = p.params.x;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

const char* const kLitFragment = SNOWFIGHT_MESH_BLOCKS R"(
in vec3 v_normal;
flat in vec3 v_faceNormal;
flat in float v_faceted;
flat in vec4 v_color;
flat in float v_lit;
out vec4 o_color;
void main() {
    vec4 base = clamp(v_color, 0.0, 1.0);
    vec3 rgb = base.rgb;
    if (v_lit > 0.5) {
        vec3 n = normalize(v_faceted > 0.5 ? v_faceNormal : v_normal);
        float diffuse = max(dot(n, -u_lightDirection.xyz), 0.0);
        rgb = base.rgb * (u_ambient.rgb + u_lightColor.rgb * diffuse);
    }
    o_color = vec4(rgb, base.a);
}
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Modes other than 1 and 2 draw the vertex colour alone; the discard keeps fully transparent
// fragments from writing depth.
const char* const kSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;
out vec4 o_color;
void main() {
    vec4 c = clamp(v_color, 0.0, 1.0);
    if (u_mode == 1) c *= texture(u_texture, v_uv);
    else if (u_mode == 2) c.a *= texture(u_texture, v_uv).r;
    if (c.a <= 0.0) discard;
    o_color = c;
}
)";

}  // namespace Platform::GlShaders
