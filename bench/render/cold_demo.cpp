// Cold-start child, ours: builds the engine and the demo, opens the window and presents one frame, then
// writes one byte to the pipe named by its argument and exits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/demo/demo_scene.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int fd = std::atoi(argv[1]);
    // As the program does: the display first, then the engine, whose sound output starts a thread.
    Platform::Window::PrepareDisplay();
    Platform::Engine engine;
    Platform::BuildDemo(engine);
    std::string error;
    auto window = Platform::Window::Open(engine, {}, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    window->PumpEvents();
    engine.Tick(1.0f / 60.0f);
    window->Present();
    const char done = 1;
    return write(fd, &done, 1) == 1 ? 0 : 1;
}
