// The program's command line: flags, their values, and the one-line message for a bad one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct CommandLine {
    bool headless = false;
    std::optional<int> frames;  // run this many frames (at least 1), then quit; none: until closed
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;  // empty: the user's data folder
    int windowWidth = 540;
    int windowHeight = 1080;
    std::string screenshot;  // write a PNG of the last frame here
    bool demo = false;
    std::optional<int> level;    // start at this level (1 to 25), as if the ones before were won
    std::string ads = "normal";  // how the local ads back-end serves: normal, ready, instant, never, off
    bool autoplay = false;       // the built-in player plays
    std::string autoplayPlan;    // its choices fixed in advance ("lose,revive"); checked by the player
    std::optional<int> levels;   // quit after this many finished matches
    int readyFd = -1;            // gets one byte once the game is on screen; -1: none
    bool stats = false;          // print what the frames cost at exit
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace App
