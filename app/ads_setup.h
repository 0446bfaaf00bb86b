// Installs the local advertising back-end the program shows its ads through.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {
class Engine;
}

namespace App {

// `mode` is the --ads value: "off" installs nothing; the others serve the "AdsSettings" asset as
// authored or overridden. Without a valid asset the error is logged and the game plays without ads.
void InstallAds(Platform::Engine& engine, const std::string& mode, uint64_t seed);
// Before the engine goes: the SDK's thread stops and its cards close.
void UninstallAds();

}  // namespace App
