// ColorExtensions: conversion between float colours, byte colours and hexadecimal texts.
#include "tessel/utils/color_extensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Tessel {
namespace {

// Converts colours between floats, bytes and hexadecimal text, with Color32 as the middle step: a
// float colour is rounded to bytes before it is printed, and text is parsed into bytes. ToByte
// clamps before scaling, so 1.2 gives 255, and 0.5 becomes 127.5, which lround takes to 128.
// Parsing strips the prefixes, then reads two characters per channel, and one unreadable pair
// rejects the whole text.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two characters read as one hexadecimal byte; white space around the digits is allowed.
std::optional<uint8_t> ParseByte(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // A pair of nothing but white space is refused rather than read as 0.
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        // "7F" gives 7, then 7 * 16 + 15 = 127. Callers pass two characters, so the value never
        // exceeds 255 and the cast below loses nothing.
        value = value * 16 + d;
    }
    return static_cast<uint8_t>(value);
}

std::string RemoveAll(std::string text, std::string_view what) {
    // Erasing moves the rest of the text down to `at`, so the search resumes there; stepping past
    // it would miss the second "#" of "##". `what` must not be empty, or the loop would never end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

}  // namespace

Color32 ColorExtensions::ToColor32(const Platform::Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Platform::Color ColorExtensions::ToColor(const Color32& color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

std::string ColorExtensions::ToHex(const Platform::Color& color) {
    return ToHex(ToColor32(color));
}

std::string ColorExtensions::ToHex(const Color32& color) {
    // Six digits and the terminating null.
    char text[7];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

std::optional<Color32> ColorExtensions::ToColor(std::string_view hex) {
    const std::string clean = RemoveAll(RemoveAll(std::string(hex), "0x"), "#");
    // Keeps the three substr calls below within the text.
    if (clean.size() < 6) return std::nullopt;
    const auto r = ParseByte(std::string_view(clean).substr(0, 2));
    const auto g = ParseByte(std::string_view(clean).substr(2, 2));
    const auto b = ParseByte(std::string_view(clean).substr(4, 2));
    if (!r || !g || !b) return std::nullopt;
    // Without an alpha pair the colour is opaque.
    std::optional<uint8_t> a = uint8_t{255};
    if (clean.size() == 8) a = ParseByte(std::string_view(clean).substr(6, 2));
    if (!a) return std::nullopt;
    return Color32{*r, *g, *b, *a};
}

}  // namespace Tessel
