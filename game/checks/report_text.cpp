/*
 * Formats a number in fixed notation, cut at 31 characters.
 */
#include "game/checks/report_text.h"

#include <cstdio>

namespace game {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace game
