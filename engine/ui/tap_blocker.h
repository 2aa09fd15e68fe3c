#pragma once

#include "engine/core/component.h"

namespace engine {

// Makes its element's rectangle swallow taps without drawing anything: an invisible panel that
// keeps taps off the board while something is shown over it.
class TapBlocker : public Component {};

}  // namespace engine
