/*
 * Proves that a level can be finished, and for how many points, by recording it, searching the
 * recording for a route and replaying that route. prove drives these stages and fills one
 * LevelReport. Its Prover writes to the same report, replacing the route there when a better one
 * replays, so each later attempt depends on what the earlier ones left. Whatever stands in the way
 * of a proof ends up as text in the report's problem. The functions at the end read the catalog:
 * the maxima from the menu scene's JSON, and the level scenes by number.
 */
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/services/JsonDepth.h"

namespace autopilot {

namespace {

std::string fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Tries searches on one level and remembers why they failed. It holds references only, so the
// catalog, recording, options and report must outlive it.
class Prover {
public:
    Prover(const engine::SceneCatalog& catalog, const Recording& recording, const ProveOptions& options, LevelReport& report)
        : catalog_(catalog), rec_(recording), options_(options), report_(report) {}

    // Searches with these options and keeps the route if its replay beats the best so far.
    void attempt(const SearchOptions& search);
    bool replayFailed() const { return replayFailed_; }
    std::string whyNotFinishable() const;
    std::string whyBelowMaximum() const;

private:
    const engine::SceneCatalog& catalog_;
    const Recording& rec_;
    const ProveOptions& options_;
    LevelReport& report_;
    // Not cleared by a later success; prove asks for it only while no route has landed.
    bool replayFailed_ = false;
    std::string replayProblem_;
    Plan deepest_;  // the plan whose routes got furthest, for the report when none lands
};

void Prover::attempt(const SearchOptions& search) {
    // Qualified, because the parameter named search hides the function.
    Plan plan = autopilot::search(rec_, search);
    ++report_.searches;
    if (!plan.found) {
        // Keeps the plan that got furthest. One that gave up replaces it at whatever frame, so
        // that whyNotFinishable can name the level's size rather than a blocked way.
        if (plan.lastFrame > deepest_.lastFrame || plan.gaveUp) deepest_ = plan;
        return;
    }
    const game::Route route{rec_.level.scene, options_.dt, plan.inputs};
    std::string error;
    Outcome outcome = replay(catalog_, route, options_.holdFrames, &error);
    ++report_.replays;
    if (!outcome.ok()) {
        replayFailed_ = true;
        replayProblem_ = !error.empty() ? error
                         : outcome.lost ? "the planned route lost the run when replayed"
                                        : "the planned route did not land when replayed";
        return;
    }
    const int points = outcome.hasPoints ? outcome.total : plan.points(rec_.level);
    // The first route that lands is taken whatever it earns. After that a tie keeps the earlier
    // one, so a jump route must earn more to replace a plain one.
    if (report_.finishable && points <= report_.points()) return;
    report_.finishable = true;
    // The moves come last: the points and the route were taken from the outcome and the plan
    // above.
    report_.outcome = std::move(outcome);
    report_.plan = std::move(plan);
    report_.route = route;
}

std::string Prover::whyNotFinishable() const {
    // A failed replay comes first, as it means a route was found; the reasons below are for
    // searches that found none.
    if (replayFailed_) return replayProblem_;
    if (!rec_.level.hasFloors) return "the level has no floor";
    if (deepest_.gaveUp) return "the level is too large for the search: it gave up at height " + fixed(deepest_.lastHeight, 1);
    const float seconds = static_cast<float>(deepest_.lastFrame) * options_.dt;
    return "no route gets past height " + fixed(deepest_.lastHeight, 1) + " (" + fixed(seconds, 2) +
           " s into the run): every way is blocked there";
}

std::string Prover::whyBelowMaximum() const {
    const Outcome& o = report_.outcome;
    std::string why;
    // 15 is the floor's share of the computed maximum, so any other value means points lost at the
    // landing.
    if (o.hasPoints && o.floorPoints != 15) why += "lands on " + o.floor + " instead of (White)";
    if (o.hasPoints && o.fragments < report_.fragmentsInLevel) {
        if (!why.empty()) why += "; ";
        why += "picks up " + std::to_string(o.fragments) + " of " + std::to_string(report_.fragmentsInLevel) + " fragments";
        if (!o.missed.empty()) {
            why += " (missed:";
            for (const auto& name : o.missed) why += " " + name;
            why += ")";
        }
    }
    // With 15 obstacles and 2 fragments the best total is 16 + 15 + 6 = 37; a label of 40 would be
    // named here, even if the route itself missed nothing.
    if (report_.labelled && report_.maximum != report_.computedMaximum) {
        if (!why.empty()) why += "; ";
        why += "the label prints " + std::to_string(report_.maximum) + " but the level's best total is " +
               std::to_string(report_.computedMaximum);
    }
    if (why.empty()) why = "earns " + std::to_string(report_.points()) + " of " + std::to_string(report_.maximum);
    return why;
}

// A missing key and a value of another type both give empty text, so an odd entry is skipped
// instead of throwing. intField does the same with nullopt.
std::string textField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<int> intField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

LevelReport prove(const engine::SceneCatalog& catalog, const std::string& scene, std::optional<int> labelMaximum,
                  const ProveOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    LevelReport report;
    report.scene = scene;
    RecordOptions recordOptions;
    recordOptions.dt = options.dt;
    recordOptions.withJump = options.allowJump;
    recordOptions.holdFrames = options.holdFrames;
    std::string error;
    const auto recording = record(catalog, scene, recordOptions, &error);
    if (!recording) {
        report.problem = error;
        report.seconds = secondsSince(start);
        return report;
    }
    report.loaded = true;
    // Must be set before the first attempt: report.points() counts a plan against this level when
    // the ball has no points.
    report.level = recording->level;
    report.fragmentsInLevel = recording->level.fragments;
    report.computedMaximum = recording->level.computedMaximum();
    report.labelled = labelMaximum.has_value();
    report.maximum = labelMaximum.value_or(report.computedMaximum);

    Prover prover(catalog, *recording, options, report);
    SearchOptions search;
    search.holdFrames = options.holdFrames;
    prover.attempt(search);
    // A route was found but failed its replay, so the search runs again with more clearance. When
    // no route was found at all, more clearance could not open one.
    if (!report.finishable && prover.replayFailed()) {
        SearchOptions wider = search;
        wider.margin = 0.1f;
        prover.attempt(wider);
    }
    // Also runs when nothing has landed yet, since atMaximum is false without a finishable route.
    // It starts from the plain options, not the wider margin.
    if (!report.atMaximum() && options.allowJump && recording->level.hasJump) {
        SearchOptions jump = search;
        jump.allowJump = true;
        prover.attempt(jump);
    }
    if (!report.finishable) {
        // The physics steps test the ball only at their own moments; a level that is
        // finishable only between them is finishable, if narrowly.
        SearchOptions exact = search;
        exact.everyFrame = false;
        prover.attempt(exact);
    }
    if (!report.finishable) {
        report.problem = prover.whyNotFinishable();
    } else if (!report.atMaximum()) {
        report.problem = prover.whyBelowMaximum();
    }
    report.seconds = secondsSince(start);
    return report;
}

std::map<std::string, int> labelMaxima(const engine::SceneCatalog& catalog, std::string* error) {
    std::map<std::string, int> maxima;
    const auto source = catalog.source("Menu", error);
    if (!source) return maxima;
    // Nesting is checked before parsing, so text nested too deeply never reaches the parser. The
    // null value used instead fails the object test below, as does malformed text, which parse
    // returns as a discarded value.
    const auto root = engine::jsonNestingProblem(source->text).empty()
                          ? nlohmann::json::parse(source->text, nullptr, false)
                          : nlohmann::json();
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        *error = source->file + ": not a scene";
        return maxima;
    }
    for (const auto& object : root["objects"]) {
        if (!object.is_object() || textField(object, "tag") != "LevelUI") continue;
        const auto components = object.find("components");
        if (components == object.end() || !components->is_array()) continue;
        for (const auto& component : *components) {
            if (!component.is_object() || textField(component, "class") != "points") continue;
            const auto fields = component.find("fields");
            if (fields == component.end() || !fields->is_object()) continue;
            const auto entry = intField(*fields, "eachTotalPoints");
            const auto maximum = intField(*fields, "maxLevelPoints");
            // Entries count from 0 and level names from 1, so entry 6 becomes "Level 7". If two
            // labels name one level, the later wins.
            if (entry && maximum && *entry >= 0) maxima["Level " + std::to_string(*entry + 1)] = *maximum;
        }
    }
    return maxima;
}

std::vector<std::string> levelScenes(const engine::SceneCatalog& catalog) {
    std::vector<std::pair<int, std::string>> levels;
    for (const std::string& name : catalog.names()) {
        if (name.rfind("Level ", 0) != 0) continue;
        const std::string digits = name.substr(6);
        // Four digits at most keep stoi from overflowing; a name such as "Level 12b" is left out.
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        levels.emplace_back(std::stoi(digits), name);
    }
    // Sorted by number, so "Level 2" comes before "Level 10", which text order would reverse.
    std::sort(levels.begin(), levels.end());
    std::vector<std::string> names;
    for (auto& level : levels) names.push_back(std::move(level.second));
    return names;
}

}  // namespace autopilot
