#pragma once
// Proving many levels. With more than one job the levels are shared out among worker
// processes (each its own game, so nothing of one run can touch another); their reports
// come back through pipes and are handed on in level order.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"

namespace autopilot {

// Called once per level, in the order of `scenes`, as soon as its report and all before it are in.
using ReportReady = std::function<void(std::size_t index, const LevelReport& report)>;

std::vector<LevelReport> proveAll(const engine::SceneCatalog& catalog, const std::vector<std::string>& scenes,
                                  const std::map<std::string, int>& labelMaxima, const ProveOptions& options,
                                  int jobs, const ReportReady& ready = {});

// A report as one line of JSON and back (what a worker sends).
std::string reportLine(const LevelReport& report);
bool readReportLine(const std::string& line, LevelReport& report);

}  // namespace autopilot
