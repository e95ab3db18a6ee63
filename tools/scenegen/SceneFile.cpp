/*
 * Collects a scene's objects as JSON values and turns them into text. add() hands out an id, the
 * setters reach the object through object(), and component() returns a fields object for the
 * caller to fill. Objects sit in objects_ at index id - 1, and ids_ maps names to the same ids.
 * dump() then copies each object into the fixed key order and lays it out with write(), which
 * breaks up values too long for one line. A repeated name, an unknown id or an unknown key ends in
 * std::logic_error.
 */
#include "SceneFile.h"

#include <cmath>
#include <stdexcept>

namespace scenegen {

namespace {

// The order in which an object's keys are written, whatever order the generator set them in.
const char* const objectKeys[] = {"id",     "name",     "tag",   "active", "parent",          "transform",
                                  "rigidBody", "sphereCollider", "boxCollider", "capsuleCollider", "mesh",
                                  "camera", "ui",       "text",  "image",  "button",          "toggle",
                                  "animator", "audio",  "joystick", "components"};

constexpr std::size_t lineWidth = 100;

// Recurses to give the one-line form, such as { "a": [1, 2] }. Keys go through Json so that they
// come out quoted and escaped.
std::string flat(const Json& v) {
    if (v.is_object()) {
        if (v.empty()) return "{}";
        std::string s = "{ ";
        bool first = true;
        for (const auto& [key, value] : v.items()) {
            if (!first) s += ", ";
            first = false;
            s += Json(key).dump() + ": " + flat(value);
        }
        return s + " }";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + flat(v[i]);
        return s + "]";
    }
    return v.dump();
}

// Short values stay on one line; longer objects and arrays put one entry per line.
void write(const Json& v, std::size_t indent, std::string& out) {
    const std::string line = flat(v);
    // The width counts the indent and the value, not the key in front or the comma after: at
    // indent 4 a value of 96 characters stays whole and one of 97 is split. Scalars and empty
    // containers have nothing to split.
    if ((!v.is_object() && !v.is_array()) || v.empty() || indent + line.size() <= lineWidth) {
        out += line;
        return;
    }
    // The opening bracket continues the line the caller has begun, so only the entries and the
    // closing bracket are padded here.
    const std::string pad(indent + 2, ' ');
    const bool object = v.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t i = 0;
    for (const auto& [key, value] : v.items()) {
        out += pad;
        if (object) out += Json(key).dump() + ": ";
        write(value, indent + 2, out);
        // JSON allows no comma after the last entry: with three entries the third compares 3 < 3
        // and gets a bare newline.
        out += ++i < v.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

Json ordered(const Json& object) {
    Json out = Json::object();
    for (const char* key : objectKeys)
        if (object.contains(key)) out[key] = object[key];
    // A key that objectKeys lacks was not copied, so the sizes differ. Throwing keeps it from
    // being dropped silently; a new kind of key must be added to objectKeys first.
    if (out.size() != object.size()) throw std::logic_error("an object has a key the scene format does not know");
    return out;
}

}  // namespace

// -0.0004 rounds to -0.0, which compares equal to 0 and so comes back as plain 0.0.
double round3(double v) {
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // never "-0.0"
}

Json vec(V3 v) { return Json::array({round3(v.x), round3(v.y), round3(v.z)}); }

SceneFile::SceneFile(std::string sceneName) : sceneName_(std::move(sceneName)) {}

// Ids start at 1, which leaves 0 free to mean "no parent". Objects are never removed, so an id
// stays its index plus one, as object() relies on.
int SceneFile::add(const std::string& name, int parent) {
    if (ids_.count(name)) throw std::logic_error("two objects named \"" + name + "\" in " + sceneName_);
    const int id = static_cast<int>(objects_.size()) + 1;
    Json o = Json::object();
    o["id"] = id;
    o["name"] = name;
    if (parent) o["parent"] = parent;
    objects_.push_back(std::move(o));
    ids_[name] = id;
    return id;
}

int SceneFile::id(const std::string& name) const {
    const auto it = ids_.find(name);
    if (it == ids_.end()) throw std::logic_error("no object named \"" + name + "\" in " + sceneName_);
    return it->second;
}

// The reference points into objects_, so a later add() may invalidate it; look the object up again
// after adding.
Json& SceneFile::object(int id) {
    if (id < 1 || id > static_cast<int>(objects_.size())) throw std::logic_error("no object with that id");
    return objects_[static_cast<std::size_t>(id - 1)];
}

// The position is written even at the origin, while a zero rotation and a unit scale are left out.
// The test is on the unrounded values.
void SceneFile::transform(int id, V3 position, V3 rotation, V3 scale) {
    Json t = Json::object();
    t["position"] = vec(position);
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0) t["rotation"] = vec(rotation);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) t["scale"] = vec(scale);
    object(id)["transform"] = t;
}

void SceneFile::ui(int id, const Rect& r) {
    Json u = Json::object();
    u["anchor"] = r.anchor;
    u["rect"] = Json::array({round3(r.x), round3(r.y), round3(r.w), round3(r.h)});
    object(id)["ui"] = u;
}

void SceneFile::text(int id, const std::string& text, double size, const std::string& align) {
    Json t = Json::object();
    t["text"] = text;
    t["size"] = round3(size);
    if (align != "center") t["align"] = align;
    object(id)["text"] = t;
}

// Call after text(), which replaces the whole "text" value and would drop a colour set earlier.
void SceneFile::textColor(int id, double r, double g, double b, double a) {
    object(id)["text"]["color"] = Json::array({round3(r), round3(g), round3(b), round3(a)});
}

void SceneFile::image(int id, const std::string& sprite, double r, double g, double b, double a) {
    Json i = Json::object();
    if (!sprite.empty()) i["sprite"] = sprite;
    if (r != 1 || g != 1 || b != 1 || a != 1) i["color"] = Json::array({round3(r), round3(g), round3(b), round3(a)});
    object(id)["image"] = i;
}

// Starts with an empty binding list, so calling it again on a button discards its bindings.
void SceneFile::button(int id) { object(id)["button"] = Json{{"onPress", Json::array()}}; }

// Makes the object a button if it is not one yet, then appends, so bindings keep the order of the
// calls.
void SceneFile::bind(int buttonId, int targetId, const std::string& cls, const std::string& action) {
    Json& o = object(buttonId);
    if (!o.contains("button")) button(buttonId);
    Json b = Json::object();
    b["object"] = targetId;
    b["class"] = cls;
    b["action"] = action;
    o["button"]["onPress"].push_back(b);
}

void SceneFile::mesh(int id, const std::string& shape, const std::string& material) {
    Json m = Json::object();
    m["shape"] = shape;
    m["material"] = material;
    object(id)["mesh"] = m;
}

void SceneFile::audio(int id, const std::string& clip, bool loop, bool playOnWake) {
    Json a = Json::object();
    a["clip"] = clip;
    if (loop) a["loop"] = true;
    if (playOnWake) a["playOnWake"] = true;
    object(id)["audio"] = a;
}

// Appends even when the object already has a component of this class; fields() will then find the
// first one.
Json& SceneFile::component(int id, const std::string& cls) {
    Json& o = object(id);
    if (!o.contains("components")) o["components"] = Json::array();
    Json c = Json::object();
    c["class"] = cls;
    c["fields"] = Json::object();
    o["components"].push_back(c);
    return o["components"].back()["fields"];
}

Json& SceneFile::fields(int id, const std::string& cls) {
    Json& o = object(id);
    if (o.contains("components"))
        for (auto& c : o["components"])
            if (c["class"] == cls) return c["fields"];
    throw std::logic_error("object " + std::to_string(id) + " has no component " + cls);
}

std::string SceneFile::dump() const {
    Json root = Json::object();
    root["format"] = 1;
    root["scene"] = sceneName_;
    if (!materials_.empty()) {
        Json m = Json::object();
        // materials_ is a std::map, so materials come out sorted by name, whatever order they were
        // declared in.
        for (const auto& [name, values] : materials_) m[name] = values;
        root["materials"] = m;
    }
    std::string out = "{\n  \"format\": 1,\n  \"scene\": " + Json(sceneName_).dump() + ",\n";
    if (root.contains("materials")) {
        out += "  \"materials\": ";
        write(root["materials"], 2, out);
        out += ",\n";
    }
    out += "  \"objects\": [\n";
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        out += "    ";
        // A reordered copy, so erasing empty field lists below leaves objects_ as it was and
        // dump() can be called again.
        Json o = ordered(objects_[i]);
        // Empty field lists are left out: the loader treats a missing "fields" as none.
        if (o.contains("components"))
            for (auto& c : o["components"])
                if (c["fields"].empty()) c.erase("fields");
        write(o, 4, out);
        out += i + 1 < objects_.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

}  // namespace scenegen
