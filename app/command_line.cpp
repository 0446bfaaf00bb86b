// Parses the command line strictly: every flag is known and every value is checked.
#include "app/command_line.h"

#include <charconv>
#include <limits>
#include <set>

#include "platform/app/window_size.h"

namespace App {
namespace {

// The authored levels a player can be sent to.
constexpr int kFirstLevel = 1;
// The help text spells this range out as plain text, so a change here needs one there too.
constexpr int kLastLevel = 25;

// The whole text must be the number: for "12x" from_chars stops at the x, ptr is not end, and the
// result is false although `out` already holds 12. Spaces, a leading "+" and values too large for
// T fail as well, and so does a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc{} && ptr == end;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) &&
           w >= Platform::kMinWindowSide && h >= Platform::kMinWindowSide && w <= 16384 && h <= 16384;
}

}  // namespace

std::string UsageText() {
    return "usage: snowfight [options]\n"
           "  --headless          run without a window (no display needed)\n"
           "  --frames N          run N frames (1 or more), then quit\n"
           "  --seed N            seed for the random numbers (default 0)\n"
           "  --data-dir DIR      where saves live (default $XDG_DATA_HOME/snowfight)\n"
           "  --window WxH        window size in pixels (default 540x1080)\n"
           "  --screenshot FILE   write the last frame to FILE as PNG, then quit (not with --headless)\n"
           "  --demo              open the engine demo scene instead of the game\n"
           "  --level N           start at level N (1 to 25), as if the levels before were won\n"
           "  --ads MODE          ads as authored (normal), always ready (ready), finished at once\n"
           "                      (instant), never filled (never), or none at all (off)\n"
           "  --autoplay          the built-in player plays (in the window, or headless)\n"
           "  --autoplay-plan P   its first choices, in order: win, lose, x5, next, revive,\n"
           "                      restart, store, play, separated by commas\n"
           "  --levels N          quit after N finished matches, printing a line for each\n"
           "  --ready-fd N        write one byte to file descriptor N once the game is on screen\n"
           "  --stats             at exit, print frames, fps, frame CPU time, draws, GPU bytes, peak memory\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // A second value would win without a word over the first, which may be the one meant.
        const std::string name = flag == "-h" ? "--help" : flag;
        if (!given.insert(name).second) {
            r.error = "snowfight: " + name + " is given twice; give it once";
            return r;
        }
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "snowfight: " + flag + " needs a value";
                return false;
            }
            out = args[++i];
            // An empty value is never meant: an empty --data-dir would quietly mean the real save.
            if (out.empty()) {
                r.error = "snowfight: " + flag + " needs a value, not an empty text";
                return false;
            }
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--demo") {
            o.demo = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                r.error =
                    "snowfight: --frames wants a whole number of frames from 1 up (leave it out to run until "
                    "closed), not '" +
                    v + "'";
                return r;
            }
            o.frames = n;
        } else if (flag == "--seed") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.seed)) {
                r.error = "snowfight: --seed wants a whole number from 0 to " +
                          std::to_string(std::numeric_limits<uint64_t>::max()) + ", not '" + v + "'";
                return r;
            }
            o.seedGiven = true;
        } else if (flag == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (flag == "--window") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
                r.error = "snowfight: --window wants WIDTHxHEIGHT in pixels (64 to 16384), not '" + v + "'";
                return r;
            }
        } else if (flag == "--level") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseNumber(v, n) || n < kFirstLevel || n > kLastLevel) {
                r.error = "snowfight: --level wants a level from " + std::to_string(kFirstLevel) + " to " +
                          std::to_string(kLastLevel) + ", not '" + v + "'";
                return r;
            }
            o.level = n;
        } else if (flag == "--ads") {
            if (!value(v)) return r;
            if (v != "normal" && v != "ready" && v != "instant" && v != "never" && v != "off") {
                r.error = "snowfight: --ads wants normal, ready, instant, never or off, not '" + v + "'";
                return r;
            }
            o.ads = v;
        } else if (flag == "--stats") {
            o.stats = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--autoplay-plan") {
            if (!value(v)) return r;
            o.autoplayPlan = v;
        } else if (flag == "--levels") {
            if (!value(v)) return r;
            int n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                r.error = "snowfight: --levels wants a whole number of matches from 1, not '" + v + "'";
                return r;
            }
            o.levels = n;
        } else if (flag == "--ready-fd") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.readyFd) || o.readyFd < 0) {
                r.error = "snowfight: --ready-fd wants an open file descriptor's number, not '" + v + "'";
                return r;
            }
        } else if (flag == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else {
            r.error = "snowfight: unknown option '" + flag + "' (see --help)";
            return r;
        }
    }
    if (!o.autoplayPlan.empty() && !o.autoplay) {
        r.error = "snowfight: --autoplay-plan is for the built-in player: add --autoplay";
        return r;
    }
    if (o.demo && (o.autoplay || o.levels)) {
        r.error =
            "snowfight: the demo has no matches to play or count: --autoplay and --levels are for the game";
        return r;
    }
    // It would rewrite the saved progress of a game the demo never shows.
    if (o.demo && o.level) {
        r.error = "snowfight: the demo has no levels: --level is for the game";
        return r;
    }
    // The headless loop has no renderer that keeps pixels; the window loop renders off screen where
    // there is no display, so it is the one that takes pictures.
    if (o.headless && !o.screenshot.empty()) {
        r.error =
            "snowfight: --headless draws nothing, so it cannot take a --screenshot (leave out --headless: "
            "without a display the picture is drawn off screen)";
        return r;
    }
    if (!o.screenshot.empty() && !o.frames) o.frames = 3;
    return r;
}

}  // namespace App
