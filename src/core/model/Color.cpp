/*
 * Lightens red, green and blue separately and repacks them; channel 100 at t = 0.5 becomes 178.
 */
#include "core/model/Color.h"

namespace {
int LightenChannel(int c, double t) {
    return static_cast<int>(c + t * (255 - c) + 0.5);
}
}  // namespace

COLORREF LightenColor(COLORREF color, double t) {
    return Rgb(LightenChannel(RedOf(color), t), LightenChannel(GreenOf(color), t),
               LightenChannel(BlueOf(color), t));
}
