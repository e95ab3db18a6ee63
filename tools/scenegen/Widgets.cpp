/*
 * Each helper adds one object to the scene and returns its id, so that the caller can use it as a
 * parent or bind actions to it.
 */
#include "Widgets.h"

namespace scenegen {

Rect at(const std::string& anchor, double x, double y, double w, double h) { return Rect{anchor, x, y, w, h}; }

int label(SceneFile& s, const std::string& name, int parent, const Rect& r, const std::string& text, double size) {
    const int id = s.add(name, parent);
    s.ui(id, r);
    s.text(id, text, size);
    return id;
}

int picture(SceneFile& s, const std::string& name, int parent, const Rect& r, const std::string& sprite) {
    const int id = s.add(name, parent);
    s.ui(id, r);
    s.image(id, sprite);
    return id;
}

int pushButton(SceneFile& s, const std::string& name, int parent, const Rect& r, const std::string& caption,
               double size, const std::string& sprite) {
    const int id = s.add(name, parent);
    s.ui(id, r);
    s.image(id, sprite);
    // An empty caption leaves the object without a "text" value.
    if (!caption.empty()) s.text(id, caption, size);
    s.button(id);
    return id;
}

int group(SceneFile& s, const std::string& name, int parent, bool active) {
    const int id = s.add(name, parent);
    if (!active) s.inactive(id);
    return id;
}

int veil(SceneFile& s, const std::string& name, int parent, double alpha) {
    const int id = s.add(name, parent);
    // Centred and taller than the tallest canvas: 4000 against 2520 leaves 740 spare at each end.
    s.ui(id, at("center", 0, 0, canvasWidth, 4000));
    s.image(id, "", 0, 0, 0, alpha);
    // Having no bindings, it is skipped by checkTouchTargets, which would otherwise reject its
    // size.
    s.button(id);
    return id;
}

}  // namespace scenegen
