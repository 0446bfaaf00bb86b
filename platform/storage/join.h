// Join: a saved-data message made of pieces.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

// Piece by piece, as GCC 12 misreads `"literal" + std::string` inlined in optimised builds as an
// overlapping copy (-Wrestrict).
inline std::string Join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

}  // namespace Platform
