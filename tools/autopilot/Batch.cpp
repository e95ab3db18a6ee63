/*
 * Proves many levels, in this process or spread over forked workers, and returns the reports in
 * the order of the scenes. Each worker proves its share and sends every report down its own pipe
 * as an index and one line of JSON from reportLine. The parent polls the pipes, cuts what arrives
 * into lines and rebuilds the reports with readReportLine. ready is called in scene order,
 * whatever order the reports arrive in. The writing and reading functions must agree on their
 * keys, since one missing key makes the whole line unreadable.
 */
#include "autopilot/Batch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/services/JsonDepth.h"

namespace autopilot {

namespace {

using nlohmann::json;

// A scene without a label gives nullopt, which makes prove measure against the computed maximum.
std::optional<int> labelOf(const std::map<std::string, int>& maxima, const std::string& scene) {
    const auto it = maxima.find(scene);
    return it == maxima.end() ? std::nullopt : std::optional<int>(it->second);
}

json outcomeJson(const Outcome& o) {
    return {{"finished", o.finished}, {"lost", o.lost},          {"landingFrame", o.landingFrame},
            {"rest", {o.rest.x, o.rest.y, o.rest.z}},           {"hasPoints", o.hasPoints},
            {"floor", o.floor},       {"fragments", o.fragments}, {"levelPoints", o.levelPoints},
            {"floorPoints", o.floorPoints}, {"total", o.total},   {"missed", o.missed}};
}

// at() throws on a missing key and the conversions throw on a wrong type; readReportLine catches
// both for all the read functions here.
void readOutcome(const json& j, Outcome& o) {
    o.finished = j.at("finished");
    o.lost = j.at("lost");
    o.landingFrame = j.at("landingFrame");
    o.rest = {j.at("rest").at(0).get<float>(), j.at("rest").at(1).get<float>(), j.at("rest").at(2).get<float>()};
    o.hasPoints = j.at("hasPoints");
    o.floor = j.at("floor");
    o.fragments = j.at("fragments");
    o.levelPoints = j.at("levelPoints");
    o.floorPoints = j.at("floorPoints");
    o.total = j.at("total");
    o.missed = j.at("missed").get<std::vector<std::string>>();
}

// Leaves out the inputs, which are the same frames as the report's route; readReportLine copies
// them back from there.
json planJson(const Plan& p) {
    return {{"found", p.found},         {"landingFrame", p.landingFrame},       {"floor", static_cast<int>(p.floor)},
            {"floorPoints", p.floorPoints}, {"fragments", p.fragments},         {"collected", p.collected},
            {"jumpFrame", p.jumpFrame}, {"cells", p.cells},                     {"lastFrame", p.lastFrame},
            {"lastHeight", p.lastHeight}, {"gaveUp", p.gaveUp}};
}

void readPlan(const json& j, Plan& p) {
    p.found = j.at("found");
    p.landingFrame = j.at("landingFrame");
    p.floor = static_cast<Role>(j.at("floor").get<int>());
    p.floorPoints = j.at("floorPoints");
    p.fragments = j.at("fragments");
    p.collected = j.at("collected");
    p.jumpFrame = j.at("jumpFrame");
    p.cells = j.at("cells");
    p.lastFrame = j.at("lastFrame");
    p.lastHeight = j.at("lastHeight");
    p.gaveUp = j.at("gaveUp");
}

// Only these four values travel. The level's other members, such as hasFloors, keep their defaults
// in a report that came from a worker.
json levelJson(const LevelInfo& l) {
    return {{"obstacles", l.obstacles}, {"fragments", l.fragments}, {"hasJump", l.hasJump}, {"hasPoints", l.hasPoints}};
}

void readLevel(const json& j, LevelInfo& l) {
    l.obstacles = j.at("obstacles");
    l.fragments = j.at("fragments");
    l.hasJump = j.at("hasJump");
    l.hasPoints = j.at("hasPoints");
}

// Runs the levels given to one worker and writes one line per level to `out`.
void work(int out, const engine::SceneCatalog& catalog, const std::vector<std::string>& scenes,
          const std::map<std::string, int>& maxima, const ProveOptions& options, int worker, int jobs) {
    // Worker 1 of 3 takes levels 1, 4, 7 and so on, so each level has exactly one owner without
    // any talk between workers.
    for (std::size_t i = static_cast<std::size_t>(worker); i < scenes.size(); i += static_cast<std::size_t>(jobs)) {
        const LevelReport report = prove(catalog, scenes[i], labelOf(maxima, scenes[i]), options);
        // dump() without indentation escapes line breaks inside strings, so the one added here is
        // the only one and can mark the end.
        const std::string line = std::to_string(i) + " " + reportLine(report) + "\n";
        for (std::size_t done = 0; done < line.size();) {
            // A pipe may take only part of a long line, so the loop goes on from what was
            // accepted. An interrupted call is repeated; any other failure ends this worker's run.
            const ssize_t n = ::write(out, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
}

// The parent's view of one child: its process, the read end of its pipe (-1 once closed) and the
// bytes not yet made into whole lines.
struct Worker {
    pid_t pid = -1;
    int in = -1;
    std::string pending;
};

// Takes the complete lines a worker has sent so far.
void takeLines(Worker& w, std::vector<std::optional<LevelReport>>& reports) {
    // Text after the last line break stays in pending until a later read completes it.
    for (std::size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        const std::string line = w.pending.substr(0, end);
        w.pending.erase(0, end + 1);
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        std::size_t index = 0;
        try {
            index = std::stoul(line.substr(0, space));
        } catch (const std::exception&) {
            continue;
        }
        LevelReport report;
        // The index is checked before use. A line that cannot be read leaves its slot empty, and
        // proveAll then reports that level as lost.
        if (index < reports.size() && readReportLine(line.substr(space + 1), report)) reports[index] = std::move(report);
    }
}

}  // namespace

std::string reportLine(const LevelReport& r) {
    json route = json::array();
    for (const game::RouteFrame& f : r.route.frames) route.push_back({f.h, f.v, f.jump});
    const json j = {{"scene", r.scene},
                    {"loaded", r.loaded},
                    {"finishable", r.finishable},
                    {"maximum", r.maximum},
                    {"labelled", r.labelled},
                    {"computedMaximum", r.computedMaximum},
                    {"fragmentsInLevel", r.fragmentsInLevel},
                    {"outcome", outcomeJson(r.outcome)},
                    {"plan", planJson(r.plan)},
                    {"dt", r.route.dt},
                    {"route", route},
                    {"searches", r.searches},
                    {"replays", r.replays},
                    {"seconds", r.seconds},
                    {"problem", r.problem},
                    {"level", levelJson(r.level)}};
    return j.dump();
}

bool readReportLine(const std::string& line, LevelReport& r) {
    if (!engine::jsonNestingProblem(line).empty()) return false;
    const json j = json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    // The fields are filled one by one, so a failure partway leaves r half filled; use it only
    // after true.
    try {
        r.scene = j.at("scene");
        r.loaded = j.at("loaded");
        r.finishable = j.at("finishable");
        r.maximum = j.at("maximum");
        r.labelled = j.at("labelled");
        r.computedMaximum = j.at("computedMaximum");
        r.fragmentsInLevel = j.at("fragmentsInLevel");
        readOutcome(j.at("outcome"), r.outcome);
        readPlan(j.at("plan"), r.plan);
        r.route.scene = r.scene;
        r.route.dt = j.at("dt");
        r.route.frames.clear();
        for (const json& f : j.at("route"))
            r.route.frames.push_back({f.at(0).get<float>(), f.at(1).get<float>(), f.at(2).get<bool>()});
        r.plan.inputs = r.route.frames;
        r.searches = j.at("searches");
        r.replays = j.at("replays");
        r.seconds = j.at("seconds");
        r.problem = j.at("problem");
        readLevel(j.at("level"), r.level);
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

std::vector<LevelReport> proveAll(const engine::SceneCatalog& catalog, const std::vector<std::string>& scenes,
                                  const std::map<std::string, int>& maxima, const ProveOptions& options, int jobs,
                                  const ReportReady& ready) {
    // The inner max keeps the upper bound at 1 when there are no scenes, as clamp needs bounds in
    // order.
    jobs = std::clamp(jobs, 1, std::max(1, static_cast<int>(scenes.size())));
    std::vector<std::optional<LevelReport>> reports(scenes.size());
    std::size_t handed = 0;
    // handed is the first report not yet passed to ready. If level 2 arrives before level 1 it
    // waits, and both go out once level 1 is in.
    auto handOn = [&] {
        while (handed < reports.size() && reports[handed]) {
            if (ready) ready(handed, *reports[handed]);
            ++handed;
        }
    };
    if (jobs == 1) {
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            reports[i] = prove(catalog, scenes[i], labelOf(maxima, scenes[i]), options);
            handOn();
        }
    } else {
        std::vector<Worker> workers(static_cast<std::size_t>(jobs));
        for (int w = 0; w < jobs; ++w) {
            int fds[2];
            // If a pipe or a fork fails, no more workers start, but jobs stays the same, so the
            // levels of those not started come out as lost.
            if (::pipe(fds) != 0) break;
            const pid_t pid = ::fork();
            // The child leaves through _exit, which skips the exit handlers and stdio buffers it
            // inherited. The parent closes its copy of the write end before the next fork; with a
            // copy left open, reading would never come to an end.
            if (pid == 0) {
                ::close(fds[0]);
                work(fds[1], catalog, scenes, maxima, options, w, jobs);
                ::close(fds[1]);
                ::_exit(0);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            workers[static_cast<std::size_t>(w)] = {pid, fds[0], {}};
        }
        for (;;) {
            std::vector<pollfd> open;
            for (const Worker& w : workers)
                if (w.in >= 0) open.push_back({w.in, POLLIN, 0});
            if (open.empty()) break;
            // An interrupted poll leaves revents at 0, so no pipe is read and the loop simply
            // comes round again.
            if (::poll(open.data(), open.size(), -1) < 0 && errno != EINTR) break;
            for (Worker& w : workers) {
                // Matched by descriptor, because closed pipes are not in open and the positions
                // differ. A closed worker's -1 matches nothing.
                const auto p = std::find_if(open.begin(), open.end(), [&](const pollfd& f) { return f.fd == w.in; });
                if (p == open.end() || !(p->revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buffer[65536];
                // A worker that has ended shows as POLLHUP and is still read: its last bytes come
                // first, then 0, which closes the pipe.
                const ssize_t n = ::read(w.in, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    ::close(w.in);
                    w.in = -1;
                    continue;
                }
                w.pending.append(buffer, static_cast<std::size_t>(n));
                takeLines(w, reports);
            }
            handOn();
        }
        // Waits only after the reading, since a worker stuck on a full pipe could not end.
        for (const Worker& w : workers)
            if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
    }
    std::vector<LevelReport> out;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!reports[i]) {
            // A worker that died (or could not start) leaves its levels without a report.
            LevelReport lost;
            lost.scene = scenes[i];
            lost.problem = "the worker proving it stopped before it reported";
            reports[i] = std::move(lost);
        }
        // Reports held up behind a missing one go out here, still in order; those below handed
        // have been passed on already.
        if (i >= handed && ready) ready(i, *reports[i]);
        out.push_back(std::move(*reports[i]));
    }
    return out;
}

}  // namespace autopilot
