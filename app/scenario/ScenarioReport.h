#pragma once
// What a scenario run reports: the JSON report (every step with its outcome,
// every log line with its level and frame, the final preference store) and
// the short human summary.

#include "app/scenario/ScenarioRunner.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

nlohmann::json scenarioReport(const std::string& scenarioPath, const ScenarioResult& result);
// The report as written to its file: indented JSON text. Log lines and stored
// strings may hold any bytes (a message quoting a file, a value another build
// stored); what is not UTF-8 is written as U+FFFD rather than ending the run.
std::string scenarioReportText(const std::string& scenarioPath, const ScenarioResult& result);
void printScenarioSummary(const std::string& scenarioPath, const ScenarioResult& result, std::FILE* out);

}  // namespace app
