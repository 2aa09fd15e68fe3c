/*
 * Keeps each ad revenue record in memory with the time it was tracked, logs it as JSON and appends
 * the same line to a file when a data folder is set. A failed write costs only the file line, as
 * the record is stored and logged first.
 */
#include "sdk/ads/ad_revenue_attribution.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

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
    engine::Log::Info("attribution: trackAdRevenue " + line.dump());
    if (dataDir_.empty()) {
        return;
    }
    // Opened anew for each record, so the line is flushed to the file when the function returns.
    std::ofstream out(dataDir_ / kRecordsFile, std::ios::app);
    if (!out) {
        engine::Log::Warning("attribution: cannot append to " + (dataDir_ / kRecordsFile).string());
        return;
    }
    out << line.dump() << '\n';
}

}  // namespace sdk
