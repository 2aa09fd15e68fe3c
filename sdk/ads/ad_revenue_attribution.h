#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/recent.h"
#include "engine/platform/line_file.h"

namespace sdk {

// One ad impression's revenue as the attribution service receives it.
class AdRevenue {
  public:
    explicit AdRevenue(std::string source) : source(std::move(source)) {}
    void setRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    void setAdRevenueNetwork(std::string value) { network = std::move(value); }
    void setAdRevenueUnit(std::string value) { unit = std::move(value); }
    void setAdRevenuePlacement(std::string value) { placement = std::move(value); }

    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

// Stand-in for the ad-revenue attribution service: every tracked record is logged, kept (the
// latest of them) and
// appended as one JSON line to ad_revenue.jsonl in the data folder (rotated at its cap).
class AdRevenueAttribution : public engine::EngineSystem {
  public:
    static constexpr const char* kRecordsFile = "ad_revenue.jsonl";

    explicit AdRevenueAttribution(engine::Engine& engine) : EngineSystem(engine) {}

    void SetDataDir(const std::filesystem::path& dir);
    void trackAdRevenue(const AdRevenue& record);

    struct Tracked {
        AdRevenue record;
        double realtime = 0.0;
    };
    // The latest records tracked.
    const engine::Recent<Tracked>& records() const { return records_; }
    static constexpr std::size_t kRecordsKept = 150;

  private:
    std::optional<engine::LineFile> file_;
    engine::Recent<Tracked> records_{kRecordsKept};
};

}  // namespace sdk
