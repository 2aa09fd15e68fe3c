#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Read-only sections for the developer overlay (F1). Any layer may add one; the backend draws
// them. Each section yields label/value rows when the overlay is open.
class DevOverlay {
  public:
    using Row = std::pair<std::string, std::string>;
    using Section = std::function<std::vector<Row>()>;

    static void AddSection(std::string title, Section section);
    static void RemoveSection(const std::string& title);
    static const std::vector<std::pair<std::string, Section>>& sections();
};

}  // namespace engine
