// Shader sources: flat-shaded lit and unlit meshes (colours clamped here, never before), and sprites
// (plain, RGBA-textured or coverage-textured for glyphs).
#include "platform/render/gl/gl_shaders.h"

namespace Platform::GlShaders {

// Supplies the GLSL text for two programs, one for meshes and one for sprites. The sources carry
// no version line of their own, so the string from Prefix has to come first in what the compiler
// is given. Vertex outputs and fragment inputs are paired by name and must be renamed together.
std::string Prefix(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
void main() {
    v_normal = u_normalMatrix * a_normal;
    gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0);
}
)";

// The light direction is the way the light travels, hence the minus: a normal pointing straight
// against a unit direction gets diffuse 1, one turned away gets 0.
const char* const kLitFragment = R"(
in vec3 v_normal;
uniform vec4 u_color;
uniform int u_lit;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec4 base = clamp(u_color, 0.0, 1.0);
    vec3 rgb = base.rgb;
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, -u_lightDirection), 0.0);
        rgb = base.rgb * (u_ambient + u_lightColor * diffuse);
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
