#include "night_colours.h"

#include <algorithm>
#include <cmath>

namespace {

const uint32_t kFlagMask = 0xFF000000u;

int Channel(uint32_t colour, int shift) { return (int)((colour >> shift) & 0xFF); }

// The share of the full chroma a colour of that lightness can carry in HSL.
double ChromaRoom(double lightness) { return 1.0 - std::fabs(2.0 * lightness / 255.0 - 1.0); }

int ToChannel(double value) { return (int)std::lround(std::min(255.0, std::max(0.0, value))); }

}  // namespace

int ColourLightness(uint32_t colour) {
    int red = Channel(colour, 0), green = Channel(colour, 8), blue = Channel(colour, 16);
    int largest = std::max(red, std::max(green, blue)), smallest = std::min(red, std::min(green, blue));
    return (largest + smallest) / 2;
}

uint32_t NightColour(uint32_t dayColour) {
    double channels[3] = {(double)Channel(dayColour, 0), (double)Channel(dayColour, 8), (double)Channel(dayColour, 16)};
    double largest = std::max(channels[0], std::max(channels[1], channels[2]));
    double smallest = std::min(channels[0], std::min(channels[1], channels[2]));
    double lightness = (largest + smallest) / 2.0;
    double night = std::min((double)kNightLightest, std::max((double)kNightLightestDark, 255.0 - lightness));
    // The same saturation at the new lightness: each channel's distance from
    // the lightness scales with the chroma the new lightness has room for.
    double room = ChromaRoom(lightness);
    double scale = room > 0.0 ? ChromaRoom(night) / room : 0.0;
    uint32_t result = dayColour & kFlagMask;
    for (int i = 0; i < 3; i++) result |= (uint32_t)ToChannel(night + (channels[i] - lightness) * scale) << (8 * i);
    return result;
}

PageColours NightColours(const PageColours& day) {
    return {NightColour(day.text), NightColour(day.underline), NightColour(day.search), NightColour(day.recitation)};
}
