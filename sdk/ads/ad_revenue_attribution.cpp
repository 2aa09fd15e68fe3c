/*
 * Stamps each ad-revenue record with the engine's real-time clock, keeps it in memory, logs it as
 * one line of JSON, and appends the same line to a file while SetDataDir has a folder set.
 */
#include "sdk/ads/ad_revenue_attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/json_file.h"

namespace sdk {

void AdRevenueAttribution::trackAdRevenue(const AdRevenue& record) {
    const double now = engine().time().realtime;
    records_.push_back({record, now});
    const nlohmann::json line{{"source", record.source},
                              {"revenue", record.revenue},
                              {"currency", record.currency},
                              {"network", record.network},
                              {"unit", record.unit},
                              {"placement", record.placement},
                              {"realtime", now}};
    engine::Log::Info("attribution: trackAdRevenue " + engine::JsonText(line));
    if (file_) {
        file_->Append(engine::JsonText(line));
    }
}

void AdRevenueAttribution::SetDataDir(const std::filesystem::path& dir) {
    // Records tracked with no folder set reach only memory and the log; an empty path turns file
    // writing off again.
    file_.reset();
    if (!dir.empty()) {
        file_.emplace(dir / kRecordsFile);
    }
}

}  // namespace sdk
