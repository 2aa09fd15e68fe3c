#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValidUtf8(std::string_view text);

// `text` with every byte that does not start or continue a well-formed sequence replaced by
// U+FFFD, so log lines and JSON dumps built from outside text always stay valid.
std::string ToValidUtf8(std::string_view text);

}  // namespace engine
