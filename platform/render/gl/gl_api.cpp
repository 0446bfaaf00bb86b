// The context's kind and version: from libepoxy on the desktop, from the version string in the browser.
#include "platform/render/gl/gl_api.h"

#include <cstdio>
#include <cstring>

namespace Platform::GlApi {

#if defined(__EMSCRIPTEN__)

namespace {
// "OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))": the first "major.minor" after the prefix.
int ParsedVersion(bool& es) {
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    es = false;
    if (!text) return 0;
    constexpr const char* kEsPrefix = "OpenGL ES ";
    if (std::strncmp(text, kEsPrefix, std::strlen(kEsPrefix)) == 0) {
        es = true;
        text += std::strlen(kEsPrefix);
    }
    int major = 0, minor = 0;
    if (std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}
}  // namespace

bool IsEs() {
    bool es = false;
    ParsedVersion(es);
    return es;
}

int Version() {
    bool es = false;
    return ParsedVersion(es);
}

#else

bool IsEs() {
    return !epoxy_is_desktop_gl();
}

int Version() {
    return epoxy_gl_version();
}

#endif

}  // namespace Platform::GlApi
