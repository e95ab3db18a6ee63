/*
 * Finds the joystick and jump inputs that earn the most from fragments and the landing floor, by
 * dynamic programming over a grid whose cells are one frame's full joystick travel apart. A layer
 * holds, for one height and jump status, the best fragment count per cell. advance() derives each
 * frame's layers from the previous ones through gather(), which drops blocked cells, picks up
 * fragments and ends routes that land. run() drives this forward, and each gathered layer leaves a
 * trace of its moves. rebuild() then follows the traces backwards from the best landing to the
 * inputs.
 */
#include "autopilot/Search.h"

#include <algorithm>
#include <cmath>

#include "autopilot/Searcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ball/Landing.h"

namespace autopilot {

namespace grid {

Searcher::Searcher(const Recording& recording, const SearchOptions& options)
    : rec_(recording), options_(options), fall_(recording.fall), radius_(recording.level.ballRadius),
      step_(recording.fall.step), originX_(recording.level.start.x), originZ_(recording.level.start.z) {
    const LevelInfo& level = rec_.level;
    // Cell 0 is the start position and cells count outwards in joystick steps. With a start at 0,
    // floors from -5 to 5 and a step of 7/60, 5 / 0.11667 is 42.86, so the range is -42 to 42;
    // rounding inwards keeps the cells within the floors' bounds.
    auto range = [&](float lo, float hi, float origin) {
        const int first = std::max(-maxCellsPerAxis / 2, static_cast<int>(std::ceil((lo - origin) / step_)));
        const int last = std::min(maxCellsPerAxis / 2, static_cast<int>(std::floor((hi - origin) / step_)));
        return std::pair{first, last};
    };
    const auto [x0, x1] = range(level.xLo, level.xHi, originX_);
    const auto [z0, z1] = range(level.zLo, level.zHi, originZ_);
    // Cell 0 is forced in, since the first layer starts there even when the ball begins beside the
    // floors.
    grid_ = {std::min(x0, 0), std::min(z0, 0), std::max(x1, 0), std::max(z1, 0)};
    // One spare column on either side, because bestMoves() reads the neighbours of edge cells
    // without a bounds check. The spare cells must stay unreached.
    stride_ = grid_.width() + 2;
    // The white floor plus 3 per fragment, 27 for four fragments; run() stops as soon as a landing
    // is worth this much.
    bestPossible_ = floorPoints(Role::White) + 3 * level.fragments;
}

// Rounds inwards to the cells whose positions lie within the box widened by `reach`. Cells near
// the corners of that rectangle can still be out of touch, so callers ask a Probe about each one.
Box Searcher::footprint(const shapes::Aabb& box, float reach, const Box& within) const {
    const Box cells{static_cast<int>(std::ceil((box.lo.x - reach - originX_) / step_)),
                    static_cast<int>(std::ceil((box.lo.z - reach - originZ_) / step_)),
                    static_cast<int>(std::floor((box.hi.x + reach - originX_) / step_)),
                    static_cast<int>(std::floor((box.hi.z + reach - originZ_) / step_))};
    return cells.clipped(within);
}

const Layer* Searcher::find(Key key) const {
    // The pointer leads into `layers_` and holds only until advance() replaces that vector.
    for (const Layer& layer : layers_)
        if (layer.key == key) return &layer;
    return nullptr;
}

// Good only for heights where the touching cells do not depend on y, which markBlocked() checks
// first. A shape that stands still is probed once and its cells serve later frames; a changed
// shape throws them away. The reference lasts until a later call resizes `columns_` or rebuilds
// this entry.
const Column& Searcher::column(const Shape& s) {
    if (columns_.size() <= static_cast<std::size_t>(s.collider)) columns_.resize(static_cast<std::size_t>(s.collider) + 1);
    std::optional<Column>& column = columns_[static_cast<std::size_t>(s.collider)];
    if (column && same(column->shape, s.shape)) return *column;
    column = Column{s.shape, {}};
    const float skin = engine::PhysicsWorld::skin + options_.margin;
    // Covers the whole grid and not one layer's box, because layers with different boxes share the
    // entry.
    const Box cells = footprint(s.box, radius_ + skin, grid_);
    const Probe p = probe(s, s.shape.center.y, skin);
    for (int j = cells.z0; j <= cells.z1; ++j)
        for (int i = cells.x0; i <= cells.x1; ++i)
            if (p.touches(i, j))
                column->cells.emplace_back(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j));
    return *column;
}

void Searcher::markBlocked(int k, float y, const Box& box, std::vector<std::uint8_t>& blocked) {
    blocked.assign(static_cast<std::size_t>(box.count()), 0);
    const RecordedFrame& frame = rec_.frames[static_cast<std::size_t>(k)];
    // Without a physics step nothing tests this state, so no obstacle can stop the ball in it;
    // everyFrame gives up that allowance.
    if (!options_.everyFrame && !frame.physics) return;
    const float skin = engine::PhysicsWorld::skin + options_.margin;
    const float reach = radius_ + skin;
    for (const Shape& s : frame.shapes) {
        if (s.role != Role::Solid || !near(s, y, reach)) continue;
        // Beside an upright shape the nearest point is at the ball's own height, so the same cells
        // touch all the way from its bottom to its top. Above or below, the distance changes with
        // y and the cells are probed afresh.
        if (upright(s.shape) && y >= s.box.lo.y && y <= s.box.hi.y) {
            for (const auto& [i, j] : column(s).cells)
                if (box.contains(i, j)) blocked[static_cast<std::size_t>(box.local(i, j))] = 1;
            continue;
        }
        const Box cells = footprint(s.box, reach, box);
        const Probe p = probe(s, y, skin);
        for (int j = cells.z0; j <= cells.z1; ++j)
            for (int i = cells.x0; i <= cells.x1; ++i) {
                std::uint8_t& b = blocked[static_cast<std::size_t>(box.local(i, j))];
                if (!b && p.touches(i, j)) b = 1;
            }
    }
}

// Builds the layer `key` at state k from its sources at state k - 1.
std::optional<Layer> Searcher::gather(int k, Key key, float y, const std::vector<Source>& sources) {
    // During the countdown the ball cannot move, so boxes do not grow and bestMoves() only copies.
    const bool moving = k >= fall_.firstActive;
    // Tables of layers left behind are reused: the search makes thousands of them.
    Layer layer;
    if (!spare_.empty()) {
        layer = std::move(spare_.back());
        spare_.pop_back();
        // Only the boxes need clearing; score and mask are assigned in full further down.
        layer.box = layer.reach = Box{};
    }
    layer.key = key;
    layer.y = y;
    // One frame moves the ball by at most one cell on each axis, so the new box is the area the
    // sources reached, grown by one.
    for (const Source& s : sources) layer.box = layer.box.joined(s.layer->reach.grown(moving ? 1 : 0));
    layer.box = layer.box.clipped(grid_);
    if (layer.box.empty()) {
        spare_.push_back(std::move(layer));
        return std::nullopt;
    }
    std::vector<std::uint8_t>& blocked = blocked_;
    markBlocked(k, y, layer.box, blocked);

    layer.score.assign(cells(), unreached);
    layer.mask.assign(cells(), 0);
    const std::size_t n = static_cast<std::size_t>(layer.box.count());
    Trace trace{key, layer.box, std::vector<std::uint8_t>(n, 0), 1, {}, {}};
    std::vector<std::int16_t>& best = bestScore_;
    std::vector<std::uint8_t>& chosen = bestSource_;  // which source
    best.assign(n, unreached);
    chosen.assign(n, 0);
    for (std::size_t s = 0; s < sources.size(); ++s) {
        bestMoves(*sources[s].layer, layer.box, moving);
        for (std::size_t c = 0; c < n; ++c) {
            // Strictly greater, so on a tie the earlier source in the list wins.
            if (value_[c] <= best[c]) continue;
            best[c] = value_[c];
            chosen[c] = static_cast<std::uint8_t>(s);
            // 0 means no way in; otherwise the code is the move, 0 to 8, plus 1, and 9 more when
            // the source layer has another key. Staying is move 4, stored as 5, or as 14 on a
            // change of key: 14 - 1 = 13 is at least 9, and 13 % 9 gives back 4.
            trace.codes[c] = static_cast<std::uint8_t>(1 + move_[c] + (sources[s].other ? 9 : 0));
        }
    }
    std::size_t local = 0;
    for (int j = layer.box.z0; j <= layer.box.z1; ++j) {
        for (int i = layer.box.x0; i <= layer.box.x1; ++i, ++local) {
            if (blocked[local] || best[local] == unreached) {
                trace.codes[local] = 0;
                continue;
            }
            ++cells_;
            const int code = trace.codes[local] - 1;
            const Layer& from = *sources[chosen[local]].layer;
            const std::size_t c = cell(i, j);
            layer.score[c] = best[local];
            // The move leads from the source to this cell, so subtracting it finds the cell whose
            // fragments are inherited. Score and mask must come from the same source cell to
            // agree.
            layer.mask[c] = from.mask[cell(i - moveX(code % 9), j - moveZ(code % 9))];
        }
    }
    // Pickups come first so that a fragment touched in the landing step still counts: land()
    // copies the score and mask, then clears the cell.
    if (rec_.frames[static_cast<std::size_t>(k)].physics) {
        pickUp(k, layer);
        land(k, layer);
    }
    traceBytes_ += trace.codes.size();
    // Kept even if the layer turns out empty, and with the codes of cells that land() cleared,
    // because rebuild() starts from such a cell.
    traces_[static_cast<std::size_t>(k)].push_back(std::move(trace));
    tighten(layer);
    if (layer.reach.empty()) {
        spare_.push_back(std::move(layer));
        return std::nullopt;
    }
    return layer;
}

// For every cell of the box, the best score among the cells of `from` one move away and
// that move; ties keep staying, then moving along x, then along z.
void Searcher::bestMoves(const Layer& from, const Box& box, bool moving) {
    // Splits the nine neighbours into a pass along x and a pass along z with three candidates
    // each, which finds the same best score as comparing all nine.
    const int w = box.width(), h = box.z1 - box.z0 + 1;
    const std::size_t n = static_cast<std::size_t>(w * h);
    value_.resize(n);
    move_.resize(n);
    const std::int16_t* score = from.score.data();
    if (!moving) {
        for (int jj = 0; jj < h; ++jj)
            for (int ii = 0; ii < w; ++ii) {
                value_[static_cast<std::size_t>(jj * w + ii)] = score[cell(box.x0 + ii, box.z0 + jj)];
                move_[static_cast<std::size_t>(jj * w + ii)] = stayMove;
            }
        return;
    }
    // Along x first, over the rows one beyond the box on either side; then along z.
    rowValue_.resize(static_cast<std::size_t>(w * (h + 2)));
    rowMove_.resize(rowValue_.size());
    for (int jj = 0; jj < h + 2; ++jj) {
        const std::int16_t* row = score + cell(box.x0, box.z0 - 1 + jj);
        std::int16_t* value = rowValue_.data() + jj * w;
        std::uint8_t* move = rowMove_.data() + jj * w;
        for (int ii = 0; ii < w; ++ii) {
            std::int16_t v = row[ii];
            std::uint8_t m = 1;  // x step 0
            if (row[ii - 1] > v) v = row[ii - 1], m = 2;  // came from x - 1: a step of +1
            if (row[ii + 1] > v) v = row[ii + 1], m = 0;  // a step of -1
            value[ii] = v;
            move[ii] = m;
        }
    }
    // The x pass began one row before the box, so box row jj is its row jj + 1, between `below`
    // and `above`.
    for (int jj = 0; jj < h; ++jj) {
        const std::int16_t* below = rowValue_.data() + jj * w;  // z - 1: a step of +1
        const std::int16_t* same = below + w;
        const std::int16_t* above = same + w;                   // z + 1: a step of -1
        for (int ii = 0; ii < w; ++ii) {
            std::int16_t v = same[ii];
            int row = jj + 1, mz = 1;
            if (below[ii] > v) v = below[ii], row = jj, mz = 2;
            if (above[ii] > v) v = above[ii], row = jj + 2, mz = 0;
            value_[static_cast<std::size_t>(jj * w + ii)] = v;
            // The x part plus three times the z part, each 0, 1 or 2 for a step of -1, 0 or +1: +1
            // in x with -1 in z is 2 + 0 = 2. The x part is read from the row that the z step came
            // from.
            move_[static_cast<std::size_t>(jj * w + ii)] = static_cast<std::uint8_t>(rowMove_[static_cast<std::size_t>(row * w + ii)] + 3 * mz);
        }
    }
}

void Searcher::pickUp(int k, Layer& layer) const {
    // The margin is subtracted here, where obstacles add theirs: a pickup counts only when the
    // ball is a little closer than needed, an obstacle already a little before it is touched.
    const float skin = engine::PhysicsWorld::skin - options_.pickupMargin;
    const float reach = radius_ + std::max(skin, 0.0f);
    for (const Shape& s : rec_.frames[static_cast<std::size_t>(k)].shapes) {
        // Only the first 64 fragments are told apart; the search does not aim for others.
        if (s.role != Role::Fragment || s.fragment >= 64 || !near(s, layer.y, reach)) continue;
        const std::uint64_t bit = std::uint64_t{1} << s.fragment;
        const Box cells = footprint(s.box, reach, layer.box);
        const Probe p = probe(s, layer.y, skin);
        for (int j = cells.z0; j <= cells.z1; ++j)
            for (int i = cells.x0; i <= cells.x1; ++i) {
                const std::size_t c = cell(i, j);
                // The mask bit stops a fragment from being counted again in later frames, while
                // the ball is still inside it or when it returns.
                if (layer.score[c] == unreached || (layer.mask[c] & bit)) continue;
                if (!p.touches(i, j)) continue;
                ++layer.score[c];
                layer.mask[c] |= bit;
            }
    }
}

// Cells whose ball touches a floor at this physics step land: the run ends there.
// A physics step tests the ball against the floors in scene order and pushes it out of
// each it sinks into before testing the next; the landing then pays the floor under the
// ball's centre where the pushes leave it, or the first floor touched (the game's rule,
// game/ball/Landing.h).
Searcher::Touchdown Searcher::touchdown(const std::vector<const Shape*>& floors, engine::Vec3 at) const {
    Touchdown t;
    shapes::WorldShape ball;
    ball.kind = engine::Collider::Shape::Sphere;
    ball.center = at;
    ball.radius = radius_;
    std::vector<game::landing::FloorBox> boxes;
    for (const Shape* s : floors) {
        boxes.push_back({s->shape.center, s->shape.half, s->shape.rotation});
        const shapes::Hit hit = shapes::touch(ball, s->shape, engine::PhysicsWorld::skin);
        if (!hit.touching) continue;
        // Serves as the answer when the pushed centre ends over no floor.
        if (!t.landed) t.floor = s->role;
        t.landed = true;
        // Moves the ball before the next floor is tested, so the order of `floors` matters. A ball
        // of radius 0.5 with its centre 0.4 above a level floor is 0.1 deep and is lifted to 0.5,
        // which becomes `rest`.
        if (hit.depth > 0) ball.center += hit.normal * hit.depth;
    }
    const int under = game::landing::floorUnder(boxes, ball.center);
    if (t.landed && under >= 0) t.floor = floors[static_cast<std::size_t>(under)]->role;
    t.rest = ball.center.y;
    return t;
}

// Cells whose ball touches a floor at this physics step land: the run ends there. A
// landing counts the floor it pays at its poorest within the clearance around it, so the
// route never relies on which side of an edge the ball comes to rest.
void Searcher::land(int k, Layer& layer) {
    // Includes the margin because a nudged ball below may touch a floor that the ball itself does
    // not.
    const float reach = radius_ + engine::PhysicsWorld::skin + options_.margin;
    std::vector<const Shape*> floors;
    for (const Shape& s : rec_.frames[static_cast<std::size_t>(k)].shapes)
        if (isFloor(s.role) && near(s, layer.y, reach)) floors.push_back(&s);
    if (floors.empty()) return;
    const float m = options_.margin;
    const engine::Vec3 nudges[6] = {{m, 0, 0}, {-m, 0, 0}, {0, m, 0}, {0, -m, 0}, {0, 0, m}, {0, 0, -m}};
    std::vector<Landing> found;
    for (int j = layer.box.z0; j <= layer.box.z1; ++j) {
        for (int i = layer.box.x0; i <= layer.box.x1; ++i) {
            const std::size_t c = cell(i, j);
            if (layer.score[c] == unreached) continue;
            const engine::Vec3 at{cellX(i), layer.y, cellZ(j)};
            const Touchdown t = touchdown(floors, at);
            if (!t.landed) continue;
            Landing l;
            l.floorPoints = floorPoints(t.floor);
            for (const engine::Vec3& nudge : nudges) {
                const Touchdown near = touchdown(floors, at + nudge);
                // A nudge that touches nothing is ignored, so only another floor can lower the
                // points. At an edge between white and grey the landing is entered at 10 and not
                // 15, while `floor` keeps the result without a nudge.
                if (near.landed) l.floorPoints = std::min(l.floorPoints, floorPoints(near.floor));
            }
            l.frame = k;
            l.key = layer.key;
            l.x = i, l.z = j;
            l.y = layer.y;
            l.rest = t.rest;
            l.floor = t.floor;
            l.fragments = layer.score[c];
            l.collected = layer.mask[c];
            // A grey landing with two fragments is worth 10 + 3 * 2 = 16.
            l.value = l.floorPoints + 3 * l.fragments;
            // Cleared even when the landing is not worth keeping, since no route goes on from a
            // floor.
            layer.score[c] = unreached;
            if (l.value > best_.value) found.push_back(l);
        }
    }
    // holdsSafely() may walk many frames, so candidates are tried best first and the first to pass
    // ends the loop. Each already beats `best_`, so no further comparison is needed; equal values
    // keep their grid order.
    std::stable_sort(found.begin(), found.end(), [](const Landing& a, const Landing& b) { return a.value > b.value; });
    for (const Landing& l : found) {
        if (!holdsSafely(l)) continue;
        best_ = l;
        break;
    }
}

// After landing the ball rests where the floor holds it; nothing may reach it there.
bool Searcher::holdsSafely(const Landing& l) const {
    const float skin = engine::PhysicsWorld::skin + options_.margin;
    const float reach = radius_ + skin;
    const float y = l.rest;
    // The landing state itself went through markBlocked(), so the check starts one frame later,
    // and it stops at the recording's end if that comes first.
    const int last = std::min(l.frame + options_.holdFrames, static_cast<int>(rec_.frames.size()) - 1);
    for (int k = l.frame + 1; k <= last; ++k) {
        const RecordedFrame& frame = rec_.frames[static_cast<std::size_t>(k)];
        if (!options_.everyFrame && !frame.physics) continue;
        for (const Shape& s : frame.shapes) {
            if (s.role != Role::Solid || !near(s, y, reach)) continue;
            if (probe(s, y, skin).touches(l.x, l.z)) return false;
        }
    }
    return true;
}

void Searcher::tighten(Layer& layer) const {
    // An inverted box, empty unless a reached cell joins it. The next gather() grows from this
    // area and not from `box`, which keeps the work near cells that are still alive.
    Box reach{0, 0, -1, -1};
    for (int j = layer.box.z0; j <= layer.box.z1; ++j)
        for (int i = layer.box.x0; i <= layer.box.x1; ++i)
            if (layer.score[cell(i, j)] != unreached)
                reach = reach.joined(Box{i, j, i, j});
    layer.reach = reach;
}

// A Fall layer holds balls that have not jumped, a Rise layer those that jumped in one given
// frame, and the Done layer all whose jump is over. New layers are collected in `next`, so each
// one is built from the state before k.
void Searcher::advance(int k) {
    std::vector<Layer> next;
    auto add = [&](std::optional<Layer> layer) {
        if (layer) next.push_back(std::move(*layer));
    };
    const Layer* falling = find({Kind::Fall, 0});
    const float rise = fall_.rise(), descent = fall_.descent();
    if (falling) add(gather(k, {Kind::Fall, 0}, fall_.height[static_cast<std::size_t>(k)], {{falling, false}}));
    // max(1, ...) avoids a remainder by zero. With firstActive 180 and jumpEvery 10, jumps are
    // tried in frames 180, 190, 200 and so on.
    const bool jumpFrame = options_.allowJump && rec_.level.hasJump && k >= fall_.firstActive &&
                           (k - fall_.firstActive) % std::max(1, options_.jumpEvery) == 0;
    // The jump frame already rises, so it starts from the falling ball's previous height and
    // counts as the first of the riseFrames.
    if (falling && jumpFrame) add(gather(k, {Kind::Rise, k}, falling->y + rise, {{falling, true}}));
    std::vector<Source> done;
    float doneY = 0;
    if (const Layer* jumped = find({Kind::Done, 0})) {
        done.push_back({jumped, false});
        doneY = jumped->y + descent;
    }
    for (const Layer& layer : layers_) {
        if (layer.key.kind != Kind::Rise) continue;
        // A jump in frame 180 with 60 rise frames rises through frame 239 and joins Done in frame
        // 240.
        if (k < layer.key.jump + fall_.riseFrames) {
            add(gather(k, layer.key, layer.y + rise, {{&layer, false}}));
        } else {
            // Finished jumps all have the same height in a given frame: each has made riseFrames
            // rises and fallen in its other active frames, whenever it jumped. That lets them
            // share one layer, and the height of either source will do.
            if (done.empty()) doneY = layer.y + descent;
            done.push_back({&layer, true});
        }
    }
    if (!done.empty()) add(gather(k, {Kind::Done, 0}, doneY, done));
    // Recycled last, because the source pointers used above refer to these objects.
    for (Layer& old : layers_) spare_.push_back(std::move(old));
    layers_ = std::move(next);
}

Plan Searcher::run() {
    traces_.assign(rec_.frames.size(), {});
    Layer first;
    first.key = {Kind::Fall, 0};
    first.y = fall_.height[0];
    first.box = first.reach = Box{0, 0, 0, 0};
    first.score.assign(cells(), unreached);
    first.mask.assign(cells(), 0);
    first.score[cell(0, 0)] = 0;
    std::vector<std::uint8_t> blocked;
    markBlocked(0, first.y, first.box, blocked);
    // A blocked start leaves no layer, so the loop is skipped and no plan is found.
    if (!blocked[0]) layers_.push_back(first);
    traces_[0].push_back({first.key, first.box, {1 + stayMove}, 1, {}, {}});
    for (int k = 1; k < static_cast<int>(rec_.frames.size()) && !layers_.empty(); ++k) {
        Box open;
        const int span = plainSpan(k, open);
        // A span of two or more frames is crossed in one step that leaves a single trace at its
        // last frame, so k is moved there.
        if (span >= 2) {
            crossSpan(k, span, open);
            k += span - 1;
        } else {
            advance(k);
        }
        if (!layers_.empty()) {
            lastFrame_ = k;
            lastHeight_ = layers_.front().y;
        }
        if (best_.value >= bestPossible_) break;
        // At the limit the search stops, but the best landing so far is still turned into a plan.
        if (traceBytes_ > options_.maxTraceBytes) {
            gaveUp_ = true;
            break;
        }
    }
    // A landing is worth at least 0, so a negative value means that none was found.
    Plan plan = best_.value < 0 ? Plan{} : rebuild(best_);
    plan.cells = cells_;
    plan.lastFrame = lastFrame_;
    plan.lastHeight = lastHeight_;
    plan.gaveUp = gaveUp_;
    return plan;
}

Plan Searcher::rebuild(const Landing& landing) const {
    Plan plan;
    plan.found = true;
    // The physics tests state k in the frame after it, so the touch comes one frame later.
    plan.landingFrame = landing.frame + 1;
    plan.floor = landing.floor;
    plan.floorPoints = landing.floorPoints;
    plan.fragments = landing.fragments;
    plan.collected = landing.collected;
    // inputs[k - 1] leads from state k - 1 to state k, so a landing at state 200 needs 200
    // entries.
    plan.inputs.assign(static_cast<std::size_t>(landing.frame), {});
    Key key = landing.key;
    int x = landing.x, z = landing.z;
    for (int k = landing.frame; k > 0; --k) {
        const auto& traces = traces_[static_cast<std::size_t>(k)];
        // Layers with different keys can share a frame, so the key picks the trace that x and z
        // belong to.
        const auto trace = std::find_if(traces.begin(), traces.end(), [&](const Trace& t) { return t.key == key; });
        if (trace->span > 1) {
            walkSpan(*trace, k, x, z, plan.inputs);
            // With the loop's own decrement this steps over the whole span: from k = 50 and a span
            // of 10 it goes to 41 and then to 40.
            k -= trace->span - 1;
            continue;
        }
        const int code = trace->codes[static_cast<std::size_t>(trace->box.local(x, z))] - 1;
        const int move = code % 9;
        game::RouteFrame& input = plan.inputs[static_cast<std::size_t>(k - 1)];
        input.h = static_cast<float>(moveX(move));
        input.v = static_cast<float>(moveZ(move));
        x -= moveX(move);
        z -= moveZ(move);
        // The ball came from a layer with another key. Rise comes from Fall in the jump frame
        // itself; Done comes from a Rise that jumped riseFrames earlier, which is when advance()
        // merges it.
        if (code >= 9) {
            if (key.kind == Kind::Rise) {
                input.jump = true;
                plan.jumpFrame = k;
                key = {Kind::Fall, 0};
            } else {
                key = {Kind::Rise, k - fall_.riseFrames};
            }
        }
    }
    return plan;
}

// The n frames of a span, from the cell's source to the cell: diagonally first.
void Searcher::walkSpan(const Trace& trace, int k, int& x, int& z, std::vector<game::RouteFrame>& inputs) const {
    // Leaves x and z at the source for rebuild() and writes the inputs forwards. For dx = 3, dz =
    // -1 and a span of 5 they are (1, -1), (1, 0), (1, 0) and two frames of rest. Neither distance
    // may exceed the span, or the inputs would stop short of the cell.
    const std::size_t local = static_cast<std::size_t>(trace.box.local(x, z));
    int dx = trace.dx[local], dz = trace.dz[local];
    x -= dx;
    z -= dz;
    for (int frame = k - trace.span + 1; frame <= k; ++frame) {
        const int sx = (dx > 0) - (dx < 0), sz = (dz > 0) - (dz < 0);
        inputs[static_cast<std::size_t>(frame - 1)] = {static_cast<float>(sx), static_cast<float>(sz), false};
        dx -= sx;
        dz -= sz;
    }
}

}  // namespace grid

// run() adds to the layers and counters it finds, so each search gets a new Searcher.
Plan search(const Recording& recording, const SearchOptions& options) {
    return grid::Searcher(recording, options).run();
}

}  // namespace autopilot
