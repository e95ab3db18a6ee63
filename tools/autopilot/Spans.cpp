// Spans of plain frames. Most of a fall passes between obstacles: near the ball there is
// nothing but the side walls (and other upright boxes that stand still), no fragment and
// no floor. Across such a span of n frames every cell of the open rectangle between the
// walls reaches every cell of it within n steps along each axis, so the span is crossed
// in one pass: each cell takes the best source within n cells, and the route rebuilt
// from it walks there in n steps, diagonally first, never leaving the rectangle.
#include <algorithm>

#include "autopilot/Searcher.h"
#include "engine/physics/PhysicsWorld.h"

namespace autopilot::grid {

namespace {

// For each place p in [outLo, outHi], the best value among places [p - n, p + n] within
// [lo, hi] and where it is, in one pass with a queue of candidates.
template <class Value>
void windowBest(int lo, int hi, int outLo, int outHi, int n, const Value& value, std::vector<int>& queue,
                std::int16_t* best, int* where) {
    queue.clear();
    std::size_t head = 0;
    int next = std::max(lo, outLo - n);
    for (int p = outLo; p <= outHi; ++p) {
        for (; next <= std::min(hi, p + n); ++next) {
            while (queue.size() > head && value(queue.back()) <= value(next)) queue.pop_back();
            queue.push_back(next);
        }
        while (queue.size() > head && queue[head] < p - n) ++head;
        if (queue.size() > head) {
            best[p - outLo] = value(queue[head]);
            where[p - outLo] = queue[head];
        } else {
            best[p - outLo] = unreached;
            where[p - outLo] = p;
        }
    }
}

}  // namespace

bool Searcher::plainFrame(int k, float y) const {
    const float reach = radius_ + engine::PhysicsWorld::skin + options_.margin;
    for (const Shape& s : rec_.frames[static_cast<std::size_t>(k)].shapes) {
        if (!near(s, y, reach)) continue;
        if (s.role != Role::Solid || !upright(s.shape) || y < s.box.lo.y || y > s.box.hi.y) return false;
        const auto& column = columns_.size() > static_cast<std::size_t>(s.collider) ? columns_[static_cast<std::size_t>(s.collider)]
                                                                                  : std::nullopt;
        if (!column || !same(column->shape, s.shape) ||
            std::find(spanColumns_.begin(), spanColumns_.end(), s.collider) == spanColumns_.end())
            return false;
    }
    return true;
}

// The cells free of the still boxes near the ball at frame k, when they form a rectangle.
bool Searcher::openRectangle(int k, float y, Box& open) {
    spanColumns_.clear();
    const float reach = radius_ + engine::PhysicsWorld::skin + options_.margin;
    std::vector<std::uint8_t> closed(cells(), 0);
    for (const Shape& s : rec_.frames[static_cast<std::size_t>(k)].shapes) {
        if (!near(s, y, reach)) continue;
        if (s.role != Role::Solid || !upright(s.shape) || y < s.box.lo.y || y > s.box.hi.y) return false;
        spanColumns_.push_back(s.collider);
        for (const auto& [i, j] : column(s).cells) closed[cell(i, j)] = 1;
    }
    open = Box{};
    for (int j = grid_.z0; j <= grid_.z1; ++j)
        for (int i = grid_.x0; i <= grid_.x1; ++i)
            if (!closed[cell(i, j)]) open = open.joined(Box{i, j, i, j});
    for (int j = open.z0; j <= open.z1; ++j)
        for (int i = open.x0; i <= open.x1; ++i)
            if (closed[cell(i, j)]) return false;
    return !open.empty();
}

// How many frames from k on the lone layer can cross at once (0 or 1: none), and the
// open rectangle it crosses them in.
int Searcher::plainSpan(int k, Box& open) {
    if (!options_.everyFrame || layers_.size() != 1 || k < fall_.firstActive) return 0;
    const Layer& layer = layers_.front();
    if (layer.key.kind == Kind::Rise) return 0;
    const float first = layer.key.kind == Kind::Fall ? fall_.height[static_cast<std::size_t>(k)] : layer.y + fall_.descent();
    if (!openRectangle(k, first, open) || layer.reach.clipped(open).empty()) return 0;
    const bool jumps = layer.key.kind == Kind::Fall && options_.allowJump && rec_.level.hasJump;
    const int every = std::max(1, options_.jumpEvery);
    const int last = std::min(k + maxSpan, static_cast<int>(rec_.frames.size())) - 1;
    float y = layer.y;
    int n = 0;
    for (int t = k; t <= last; ++t, ++n) {
        if (jumps && (t - fall_.firstActive) % every == 0) break;  // a jump may start here
        y = layer.key.kind == Kind::Fall ? fall_.height[static_cast<std::size_t>(t)] : y + fall_.descent();
        if (!plainFrame(t, y)) break;
    }
    return n;
}

void Searcher::crossSpan(int k, int n, const Box& open) {
    Layer& from = layers_.front();
    Layer to;
    if (!spare_.empty()) {
        to = std::move(spare_.back());
        spare_.pop_back();
    }
    to.key = from.key;
    to.y = from.y;
    for (int t = 0; t < n; ++t) to.y = to.key.kind == Kind::Fall ? fall_.height[static_cast<std::size_t>(k + t)] : to.y + fall_.descent();
    to.box = from.reach.grown(n).clipped(open);
    to.reach = Box{};
    to.score.assign(cells(), unreached);
    to.mask.assign(cells(), 0);
    const std::size_t count = static_cast<std::size_t>(to.box.count());
    Trace trace{to.key, to.box, std::vector<std::uint8_t>(count, 0), n, std::vector<std::int8_t>(count, 0),
                std::vector<std::int8_t>(count, 0)};

    // Along x over the rows the sources may lie in, then along z.
    const Box rows = to.box.grown(n).clipped(open);
    const int w = to.box.width(), h = to.box.z1 - to.box.z0 + 1, rowCount = rows.z1 - rows.z0 + 1;
    std::vector<int> queue;
    rowValue_.assign(static_cast<std::size_t>(w * rowCount), unreached);
    std::vector<int> rowSource(rowValue_.size()), column(static_cast<std::size_t>(h));
    std::vector<std::int16_t> columnBest(static_cast<std::size_t>(h));
    for (int j = rows.z0; j <= rows.z1; ++j) {
        const std::size_t r = static_cast<std::size_t>((j - rows.z0) * w);
        windowBest(open.x0, open.x1, to.box.x0, to.box.x1, n, [&](int i) { return from.score[cell(i, j)]; }, queue,
                   rowValue_.data() + r, rowSource.data() + r);
    }
    for (int i = to.box.x0; i <= to.box.x1; ++i) {
        const int x = i - to.box.x0;
        auto value = [&](int j) { return rowValue_[static_cast<std::size_t>((j - rows.z0) * w + x)]; };
        windowBest(rows.z0, rows.z1, to.box.z0, to.box.z1, n, value, queue, columnBest.data(), column.data());
        for (int j = to.box.z0; j <= to.box.z1; ++j) {
            const std::int16_t best = columnBest[static_cast<std::size_t>(j - to.box.z0)];
            if (best == unreached) continue;
            const int sourceZ = column[static_cast<std::size_t>(j - to.box.z0)];
            const int sourceX = rowSource[static_cast<std::size_t>((sourceZ - rows.z0) * w + x)];
            const std::size_t local = static_cast<std::size_t>(to.box.local(i, j));
            trace.codes[local] = 1;
            trace.dx[local] = static_cast<std::int8_t>(i - sourceX);
            trace.dz[local] = static_cast<std::int8_t>(j - sourceZ);
            to.score[cell(i, j)] = best;
            to.mask[cell(i, j)] = from.mask[cell(sourceX, sourceZ)];
            ++cells_;
        }
    }
    traceBytes_ += 3 * trace.codes.size();
    traces_[static_cast<std::size_t>(k + n - 1)].push_back(std::move(trace));
    tighten(to);
    spare_.push_back(std::move(from));
    layers_.clear();
    if (!to.reach.empty()) layers_.push_back(std::move(to));
}

}  // namespace autopilot::grid
