#pragma once
// SceneFile: builds one scene file in memory. Objects get ids in the order they are added;
// every object is looked up by its (unique) name while the generator wires references and
// button bindings. The JSON comes out with a fixed key order, so the same tables always
// give the same bytes.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenegen {

using Json = nlohmann::ordered_json;

struct V3 {
    double x = 0, y = 0, z = 0;
};

// A number rounded to a thousandth, so files hold 1.275 rather than 1.2750000000000001.
double round3(double v);
Json vec(V3 v);

// The canvas is 1080 wide and as tall as the screen's shape makes it: 1440 at 3:4, 1920 at
// 9:16 (the reference the 3D previews are placed for), 2520 at 9:21. Every layout is
// checked at the shortest and the tallest.
inline constexpr double canvasWidth = 1080;
inline constexpr double canvasHeight = 1920;
inline constexpr double shortestCanvas = 1440;
inline constexpr double tallestCanvas = 2520;

struct Rect {
    std::string anchor = "center";
    double x = 0, y = 0, w = 100, h = 100;
};

class SceneFile {
public:
    explicit SceneFile(std::string sceneName);

    // Adds an object with this unique name; returns its id.
    int add(const std::string& name, int parent = 0);
    int id(const std::string& name) const;
    Json& object(int id);
    Json& object(const std::string& name) { return object(id(name)); }

    void tag(int id, const std::string& tag) { object(id)["tag"] = tag; }
    void inactive(int id) { object(id)["active"] = false; }
    void transform(int id, V3 position, V3 rotation = {}, V3 scale = {1, 1, 1});
    void ui(int id, const Rect& rect);
    void text(int id, const std::string& text, double size, const std::string& align = "center");
    void textColor(int id, double r, double g, double b, double a = 1);
    // The text is set in the display face (the title and the big words).
    void display(int id) { object(id)["text"]["face"] = "display"; }
    void image(int id, const std::string& sprite, double r = 1, double g = 1, double b = 1, double a = 1);
    // A button; with no bindings it only catches presses meant for what lies beneath it.
    void button(int id);
    void bind(int buttonId, int targetId, const std::string& cls, const std::string& action);
    void mesh(int id, const std::string& shape, const std::string& material);
    void audio(int id, const std::string& clip, bool loop = false, bool playOnWake = false);
    // The fields object of a new game component on the object.
    Json& component(int id, const std::string& cls);
    // The fields of the first component of this class on the object.
    Json& fields(int id, const std::string& cls);

    void material(const std::string& name, const Json& values) { materials_[name] = values; }

    static Json ref(int id) { return Json{{"object", id}}; }
    static Json textRef(int id) { return Json{{"text", id}}; }
    static Json audioRef(int id) { return Json{{"audio", id}}; }
    static Json materialRef(const std::string& n) { return Json{{"material", n}}; }
    static Json textureRef(const std::string& n) { return Json{{"texture", n}}; }

    const std::string& sceneName() const { return sceneName_; }
    const std::vector<Json>& objects() const { return objects_; }
    int count() const { return static_cast<int>(objects_.size()); }
    // The scene as JSON text: two-space indent, keys in a fixed order, one final newline.
    std::string dump() const;

private:
    std::string sceneName_;
    std::vector<Json> objects_;
    std::map<std::string, int> ids_;
    std::map<std::string, Json> materials_;
};

}  // namespace scenegen
