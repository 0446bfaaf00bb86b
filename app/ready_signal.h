// ReadySignal: --ready-fd: one byte on a file descriptor once the game's first frame is on screen, so
// that whoever started the program (a launcher, the cold-start benchmark) knows it is up.
#pragma once

#include "platform/engine/engine_system.h"

namespace App {

class ReadySignal final : public Platform::EngineSystem {
public:
    // At the render stage: the game's frame is complete when it looks.
    explicit ReadySignal(int fd) : EngineSystem(Platform::FrameStage::Render), _fd(fd) {}
    ~ReadySignal() override;

    void OnRender() override;
    // The byte goes out as soon as the frame that first draws the game's level is on screen, not
    // with the next frame, which may wait out the rest of its frame's time first.
    void OnFramePresented();

private:
    void Send();

    int _fd;
    bool _gameDrawn = false;
};

}  // namespace App
