// The one place that picks the GL headers: libepoxy's loader on the desktop, the GLES 3 headers where
// the browser's WebGL 2 is the driver. The rest of gl/ includes this and nothing else of GL.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Platform::GlApi {

// Of the context current now: whether it is OpenGL ES (WebGL 2 is ES 3.0) and its version as
// major * 10 + minor (33 for 3.3), 0 when it cannot be told.
bool IsEs();
int Version();

}  // namespace Platform::GlApi
