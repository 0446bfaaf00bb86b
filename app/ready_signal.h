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

    // The frame that first draws the game's level is presented before the next frame begins: the byte
    // goes out then.
    void OnRender() override;
    void OnInput() override;

private:
    void Send();

    int _fd;
    bool _gameDrawn = false;
};

}  // namespace App
