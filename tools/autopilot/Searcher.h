#pragma once
// The search's own types, shared by its source files: the cell grid, the layers of
// reachable cells, the parent links and the searcher itself. Private to the autopilot.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "autopilot/Probe.h"
#include "autopilot/Search.h"

namespace autopilot::grid {

namespace shapes = engine::shapes;

inline constexpr int maxCellsPerAxis = 200;  // about 23 units at 60 frames a second
inline constexpr std::int16_t unreached = -1;
inline constexpr int stayMove = 4;  // the move (0, 0) in the 3 x 3 table of moves

inline int moveX(int move) { return move % 3 - 1; }
inline int moveZ(int move) { return move / 3 - 1; }

// Inclusive cell bounds.
struct Box {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool empty() const { return x1 < x0 || z1 < z0; }
    int width() const { return x1 - x0 + 1; }
    int count() const { return empty() ? 0 : width() * (z1 - z0 + 1); }
    bool contains(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    int local(int x, int z) const { return (z - z0) * width() + (x - x0); }
    Box grown(int n) const { return empty() ? *this : Box{x0 - n, z0 - n, x1 + n, z1 + n}; }
    Box clipped(const Box& o) const {
        return {std::max(x0, o.x0), std::max(z0, o.z0), std::min(x1, o.x1), std::min(z1, o.z1)};
    }
    Box joined(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(z0, o.z0), std::max(x1, o.x1), std::max(z1, o.z1)};
    }
};

enum class Kind : std::uint8_t { Fall, Rise, Done };

struct Key {
    Kind kind = Kind::Fall;
    int jump = 0;  // the jump frame of a rising layer
    bool operator==(const Key&) const = default;
};

// The reachable cells of one height at one frame: the most fragments picked up on the way
// to each cell and which ones. Both tables span the whole grid with a border of one
// unreached cell, so a cell's neighbours are fixed offsets away.
struct Layer {
    Key key;
    float y = 0;
    Box box;    // the cells evaluated
    Box reach;  // the cells reached, inside box
    std::vector<std::int16_t> score;
    std::vector<std::uint64_t> mask;
};

// For each stored cell of a layer: 0 when not reached, else 1 + move + 9 when the route
// came from the other layer (a jump begun, or a rise ended). A trace that crosses a span
// of plain frames at once keeps, instead of a move, how far each cell is from its source.
struct Trace {
    Key key;
    Box box;
    std::vector<std::uint8_t> codes;
    int span = 1;
    std::vector<std::int8_t> dx, dz;
};

// The cells an upright box keeps the ball out of, for every height within the box: side
// walls and other boxes that stand still are tested once, not in every frame.
struct Column {
    shapes::WorldShape shape;
    std::vector<std::pair<std::int16_t, std::int16_t>> cells;
};

inline bool upright(const shapes::WorldShape& s) {
    return s.kind == engine::Collider::Shape::Box && s.rotation.w == 1 && s.rotation.x == 0 && s.rotation.y == 0 &&
           s.rotation.z == 0;
}

inline bool same(const shapes::WorldShape& a, const shapes::WorldShape& b) {
    return a.center == b.center && a.half == b.half;
}

struct Source {
    const Layer* layer;
    bool other;
};

struct Landing {
    int frame = 0;
    Key key;
    int x = 0, z = 0;
    float y = 0;
    float rest = 0;       // the height the floor holds the ball at
    Role floor = Role::Solid;
    int floorPoints = 0;
    int fragments = 0;
    std::uint64_t collected = 0;
    int value = -1;
};

class Searcher {
public:
    Searcher(const Recording& recording, const SearchOptions& options);
    Plan run();

private:
    float cellX(int i) const { return originX_ + step_ * static_cast<float>(i); }
    std::size_t cell(int i, int j) const {
        return static_cast<std::size_t>((j - grid_.z0 + 1) * stride_ + (i - grid_.x0 + 1));
    }
    std::size_t cells() const { return static_cast<std::size_t>(stride_ * (grid_.z1 - grid_.z0 + 3)); }
    float cellZ(int j) const { return originZ_ + step_ * static_cast<float>(j); }
    Box footprint(const shapes::Aabb& box, float reach, const Box& within) const;
    bool near(const Shape& s, float y, float reach) const { return s.box.hi.y >= y - reach && s.box.lo.y <= y + reach; }
    Probe probe(const Shape& s, float y, float skin) const { return Probe(s.shape, radius_ + skin, y, originX_, originZ_, step_); }

    void advance(int k);
    std::optional<Layer> gather(int k, Key key, float y, const std::vector<Source>& sources);
    void markBlocked(int k, float y, const Box& box, std::vector<std::uint8_t>& blocked);
    const Column& column(const Shape& s);
    void bestMoves(const Layer& from, const Box& box, bool moving);
    void pickUp(int k, Layer& layer) const;
    struct Touchdown {
        bool landed = false;
        Role floor = Role::Solid;  // the floor the landing pays
        float rest = 0;
    };
    Touchdown touchdown(const std::vector<const Shape*>& floors, engine::Vec3 at) const;
    void land(int k, Layer& layer);
    bool holdsSafely(const Landing& landing) const;
    void tighten(Layer& layer) const;
    const Layer* find(Key key) const;
    Plan rebuild(const Landing& landing) const;
    void walkSpan(const Trace& trace, int k, int& x, int& z, std::vector<game::RouteFrame>& inputs) const;

    // Spans of plain frames (Spans.cpp).
    static constexpr int maxSpan = 100;
    int plainSpan(int k, Box& open);
    bool openRectangle(int k, float y, Box& open);
    bool plainFrame(int k, float y) const;
    void crossSpan(int k, int n, const Box& open);

    const Recording& rec_;
    const SearchOptions& options_;
    const Fall& fall_;
    float radius_;
    float step_;
    float originX_, originZ_;
    Box grid_;
    int stride_ = 0;
    int bestPossible_;
    std::vector<Layer> layers_;
    std::vector<std::vector<Trace>> traces_;
    std::vector<std::optional<Column>> columns_;  // by collider
    std::vector<Layer> spare_;
    std::vector<int> spanColumns_;  // the side walls and other still boxes of a span
    std::vector<std::int16_t> value_, rowValue_, bestScore_;  // scratch
    std::vector<std::uint8_t> move_, rowMove_, bestSource_, blocked_;
    Landing best_;
    std::uint64_t cells_ = 0;
    std::size_t traceBytes_ = 0;
    bool gaveUp_ = false;
    int lastFrame_ = 0;
    float lastHeight_ = 0;
};

}  // namespace autopilot::grid
