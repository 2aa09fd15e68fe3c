/*
 * Picks the antialiasing mode from a named choice or, when that is empty or unknown, from the
 * driver's renderer string, and converts between modes and names.
 */
#include "engine/backend/antialiasing.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
    const auto it =
        std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // casts.
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    return it != text.end();
}

}  // namespace

Antialiasing AntialiasingFor(std::string_view renderer, std::string_view choice) {
    if (const std::optional<Antialiasing> chosen = AntialiasingFromName(choice)) {
        return *chosen;
    }
    constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe", "swiftshader",
                                                        "software rasterizer"};
    const bool software = std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view w) {
        // A match anywhere in the string counts, so "LLVMpipe (256 bits)" is software. An empty
        // renderer string matches nothing and gets Msaa4x.
        return ContainsNoCase(renderer, w);
    });
    return software ? Antialiasing::Fxaa : Antialiasing::Msaa4x;
}

std::optional<Antialiasing> AntialiasingFromName(std::string_view name) {
    // Names match exactly, case included.
    if (name == "msaa") {
        return Antialiasing::Msaa4x;
    }
    if (name == "fxaa") {
        return Antialiasing::Fxaa;
    }
    if (name == "none") {
        return Antialiasing::None;
    }
    return std::nullopt;
}

const char* AntialiasingName(Antialiasing antialiasing) {
    switch (antialiasing) {
        case Antialiasing::Msaa4x:
            return "msaa4x";
        case Antialiasing::Fxaa:
            return "fxaa";
        case Antialiasing::None:
            // Leaves the switch for the final return, which also serves a value outside the enum.
            break;
    }
    return "none";
}

}  // namespace engine
