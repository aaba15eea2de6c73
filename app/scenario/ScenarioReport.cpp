/*
 * Turns a finished ScenarioResult into a JSON report and a short plain-text summary. The report
 * text is the JSON value dumped, so the two hold the same data, while the summary reads the result
 * directly. Steps are stored with 0-based indexes and shown 1-based in both forms.
 */
#include "app/scenario/ScenarioReport.h"

namespace app {

nlohmann::json scenarioReport(const std::string& scenarioPath, const ScenarioResult& result) {
    nlohmann::json report;
    report["scenario"] = scenarioPath;
    report["passed"] = result.passed();
    // Set to an empty array first, so a run without steps gives [] and not null; the log and the
    // preferences start the same way.
    report["steps"] = nlohmann::json::array();
    for (const StepOutcome& step : result.steps)
        report["steps"].push_back(
            {{"step", step.index + 1}, {"kind", step.kind}, {"passed", step.passed}, {"detail", step.detail}, {"frame", step.frame}});
    report["log"] = nlohmann::json::array();
    for (const engine::LogLine& line : result.log)
        report["log"].push_back({{"level", std::string(engine::logLevelName(line.level))}, {"text", line.text}, {"frame", line.frame}});
    report["preferences"] = nlohmann::json::object();
    // Visiting the variant stores the value it holds, so an int or a float becomes a JSON number
    // and a string a JSON string.
    for (const engine::PreferenceStore::Entry& entry : result.finalPreferences)
        std::visit([&](const auto& value) { report["preferences"][entry.key] = value; }, entry.value);
    return report;
}

std::string scenarioReportText(const std::string& scenarioPath, const ScenarioResult& result) {
    return scenarioReport(scenarioPath, result).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void printScenarioSummary(const std::string& scenarioPath, const ScenarioResult& result, std::FILE* out) {
    std::fprintf(out, "Scenario %s\n", scenarioPath.c_str());
    for (const StepOutcome& step : result.steps)
        std::fprintf(out, "  %3zu %-10s %-6s frame %-6llu %s\n", step.index + 1, step.kind.c_str(),
                     step.passed ? "ok" : "FAILED", static_cast<unsigned long long>(step.frame), step.detail.c_str());
    std::size_t warnings = 0, errors = 0;
    for (const engine::LogLine& line : result.log) {
        warnings += line.level == engine::LogLevel::Warning ? 1 : 0;
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    std::fprintf(out, "%zu log lines (%zu warnings, %zu errors).\n", result.log.size(), warnings, errors);
    // The first failed step ends the summary, so the PASSED line is reached only when no step
    // failed.
    for (const StepOutcome& step : result.steps)
        if (!step.passed) {
            std::fprintf(out, "FAILED at step %zu (\"%s\"): %s\n", step.index + 1, step.kind.c_str(), step.detail.c_str());
            return;
        }
    // A run the game cut short still counts as passed, and the total below then covers only the
    // steps that ran.
    if (result.quitAfterStep)
        std::fprintf(out, "The game quit during step %zu; the steps after it did not run.\n", *result.quitAfterStep + 1);
    std::fprintf(out, "PASSED: %zu steps.\n", result.steps.size());
}

}  // namespace app
