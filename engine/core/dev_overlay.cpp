/*
 * Keeps the overlay's titled sections in one process-wide list, built on first use. Adding a title
 * that is already present drops the old section and appends the new one at the end, so titles stay
 * unique.
 */
#include "engine/core/dev_overlay.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::pair<std::string, DevOverlay::Section>>& Sections() {
    static std::vector<std::pair<std::string, DevOverlay::Section>> sections;
    return sections;
}

}  // namespace

void DevOverlay::AddSection(std::string title, Section section) {
    RemoveSection(title);
    Sections().emplace_back(std::move(title), std::move(section));
}

void DevOverlay::RemoveSection(const std::string& title) {
    std::erase_if(Sections(), [&title](const auto& s) { return s.first == title; });
}

const std::vector<std::pair<std::string, DevOverlay::Section>>& DevOverlay::sections() {
    return Sections();
}

}  // namespace engine
