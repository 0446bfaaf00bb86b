// ReadySignal: the byte written, and the descriptor closed, once; a descriptor that cannot be written
// is reported and given up.
#include "app/ready_signal.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "game/match/game_controller.h"
#include "platform/engine/log.h"

namespace App {

ReadySignal::~ReadySignal() {
    if (_fd >= 0) close(_fd);
}

void ReadySignal::OnRender() {
    // The level is built on the match controller's first frame: its bots are on the field.
    const Game::GameController* game = Game::GameController::Instance();
    if (_fd >= 0 && game && !game->BotControllerList.empty()) _gameDrawn = true;
}

void ReadySignal::OnFramePresented() {
    if (_gameDrawn) Send();
}

void ReadySignal::Send() {
    const char ready = 1;
    ssize_t written;
    do {
        written = write(_fd, &ready, 1);
    } while (written < 0 && errno == EINTR);
    if (written != 1)
        Platform::Log::Warning("--ready-fd " + std::to_string(_fd) + ": cannot write (" +
                               std::strerror(errno) + ")");
    close(_fd);
    _fd = -1;
    _gameDrawn = false;
}

}  // namespace App
