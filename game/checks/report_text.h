#pragma once

#include <string>

namespace game {

// `value` with `decimals` digits after the point, as the check tools print their measures.
std::string Fixed(double value, int decimals = 2);

}  // namespace game
