/*
 * Checks a scene's UI at one window shape by laying it out on a canvas, pressing it with one
 * simulated finger and reporting layout faults as sentences. rectOf, tapAt, lyingOn and faults
 * take a fresh layout from the runtime before they use it; reachFaults and overlapFaults rely on
 * faults having done so. The layout is walked in draw order, so a later element counts as lying on
 * top of an earlier one. Sizes are in canvas units, and text boxes are estimated from the kinds of
 * characters rather than measured from the font.
 */
#include "Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "device/layout/UiLayout.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace content {

namespace {

// All presses share this pointer, so each pointerDown is matched by a pointerUp before the next
// press.
constexpr device::UiInput::PointerId finger = 7;
constexpr float away = -1e6f;   // a finger lifted here presses nothing
constexpr float slack = 1;      // canvas units two rectangles may share at an edge
constexpr float dimmingVeil = 0.6f;  // a veil at least this dark hides what lies beneath
// The message in reachFaults spells this number out, so change both together.
constexpr float smallestTarget = 140;
// 11 CSS px on a phone 390 px wide, where the canvas's 1080 units span the screen.
constexpr float smallestText = 11.0f * 1080 / 390;

// The Button is asked first: an object with both a Button and a Toggle is judged by its Button
// alone.
bool bound(const engine::GameObject& o) {
    if (const auto* b = o.find<engine::Button>()) return b->interactable && !b->onPress.empty();
    if (const auto* t = o.find<engine::Toggle>()) return t->interactable && !t->onChange.empty();
    return o.find<engine::Joystick>() != nullptr;
}

// A button with nothing bound: a veil, a lock or a block that catches presses on purpose.
bool cover(const engine::GameObject& o) {
    const auto* b = o.find<engine::Button>();
    return b && b->onPress.empty();
}

// The shared strip must be wider than the slack on both axes. Spans 0 to 100 and 99 to 200 share 1
// unit and do not meet; starting at 98 they would.
bool intersect(const device::CanvasRect& a, const device::CanvasRect& b) {
    return std::min(a.right(), b.right()) - std::max(a.left, b.left) > slack &&
           std::min(a.top(), b.top()) - std::max(a.bottom, b.bottom) > slack;
}

// The inner rectangle may stick out by the slack on each side, so a rectangle also contains
// itself.
bool contains(const device::CanvasRect& outer, const device::CanvasRect& inner) {
    return inner.left >= outer.left - slack && inner.right() <= outer.right() + slack &&
           inner.bottom >= outer.bottom - slack && inner.top() <= outer.top() + slack;
}

// The width of a line of the UI font, a little generous: capitals and digits are wider
// than small letters, blanks narrower.
float textWidth(const std::string& text, float size) {
    // Widths add up as fractions of the font size: "A 10" gives 0.56 + 0.28 + 0.56 + 0.56 = 1.96,
    // or 196 units at size 100.
    float w = 0;
    for (unsigned char c : text) {
        // A character of several bytes is thus counted once, by its lead byte, at 0.4.
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte of a UTF-8 sequence
        if (c == ' ') w += 0.28f;
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) w += 0.56f;
        else if (c >= 'a' && c <= 'z') w += 0.48f;
        else w += 0.4f;
    }
    return w * size;
}

// Where the glyphs of a text lie in its rectangle.
device::CanvasRect textBox(const engine::UIText& t, const device::CanvasRect& r) {
    // The text is taken as one unwrapped line, centred vertically. The box may come out wider than
    // the rectangle, which is what overlapFaults looks for.
    const float w = textWidth(t.text(), t.size), h = 0.8f * t.size;
    float left = r.centreX() - w / 2;
    if (t.align == engine::UIText::Align::Left) left = r.left;
    if (t.align == engine::UIText::Align::Right) left = r.right() - w;
    return {left, r.centreY() - h / 2, w, h};
}

bool effect(const engine::GameObject& o) { return o.compareTag(effectTag); }

// Something a finger presses; a cover only catches presses.
bool control(const engine::GameObject& o) {
    return !cover(o) && (o.find<engine::Button>() || o.find<engine::Toggle>() || o.find<engine::Joystick>());
}

struct Mark {
    const engine::GameObject* object;
    bool text;                // glyphs, else a picture
    device::CanvasRect box;
    bool coverPicture;        // the picture of a cover
};

// Accepts null, so the result of find can be passed straight in.
bool shows(const engine::UIText* t) { return t && !t->text().empty() && t->color.a > 0.01f; }

std::string nameOf(const Mark& m) { return "\"" + m.object->name() + "\"" + (m.text ? " (text)" : ""); }

}  // namespace

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"3:4", 600, 800}, {"9:16", 540, 960}, {"9:19.5", 540, 1170}, {"9:21", 540, 1260}, {"16:9 window", 1280, 720}};
    return all;
}

// Keeps a reference to the harness, which must outlive the Screen. The input gets its first layout
// only when layout() runs.
Screen::Screen(support::Harness& h, const Shape& shape)
    : h_(h), canvas_(device::Canvas::forWindow(shape.width, shape.height)), input_(h.runtime()) {}

void Screen::layout() { input_.setLayout(device::layoutUi(h_.runtime(), canvas_)); }

// When several elements share a name, the first one drawn is returned. A missing name gives an
// empty rectangle far off the canvas, so a caller that goes on presses nothing.
device::CanvasRect Screen::rectOf(const std::string& name) {
    layout();
    for (const auto& e : input_.layout())
        if (e.object.tryGet() && e.object->name() == name) return e.rect;
    ADD_FAILURE() << "\"" << name << "\" is not on screen";
    return {away, away, 0, 0};
}

// The text is checked before rectOf, so an element that shows no text gives none without a test
// failure.
std::optional<device::CanvasRect> Screen::glyphsOf(const std::string& name) {
    const auto* text = h_.object(name).find<engine::UIText>();
    if (!shows(text)) return std::nullopt;
    return textBox(*text, rectOf(name));
}

std::optional<device::CanvasRect> Screen::seen(const std::string& name, float radius) {
    const auto camera = h_.runtime().findActive("Main Camera");
    const auto* lens = camera ? camera->find<engine::Camera>() : nullptr;
    if (!lens) return std::nullopt;
    const engine::Vec3 p = camera->transform().position();
    const engine::Quat q = camera->transform().rotation();
    // The camera looks along its local +z with +y up; GL's view space looks along -z.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), {p.x, p.y, p.z}) *
                                    glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) * glm::scale(glm::mat4(1), {1, 1, -1});
    const glm::mat4 view = glm::inverse(cameraToWorld);
    const engine::Vec3 c = h_.object(name).transform().position();
    const glm::vec4 eye = view * glm::vec4(c.x, c.y, c.z, 1);
    // Points ahead of the camera have negative z here. Dropping those nearer than the near plane
    // also keeps the division by -eye.z below from meeting zero or a negative depth.
    if (eye.z > -lens->nearPlane) return std::nullopt;
    const float tanHalf = std::tan(glm::radians(lens->fieldOfView) / 2);
    // The field of view is the vertical angle, and x uses the same scale. With a height of 1920,
    // 60 degrees and a depth of 10, one world unit spans 1920 / (2 * 0.577 * 10), about 166 canvas
    // units.
    const float perUnit = canvas_.height / (2 * tanHalf * -eye.z);  // canvas units per world unit there
    const float x = canvas_.width / 2 + eye.x * perUnit, y = canvas_.height / 2 + eye.y * perUnit;
    const float r = radius * perUnit;
    return device::CanvasRect{x - r, y - r, 2 * r, 2 * r};
}

// Presses, reads who holds the press, then lifts far away so that the probe sets nothing off. A
// joystick is recognised by its knob instead.
bool Screen::reaches(const std::string& name) {
    const device::CanvasRect r = rectOf(name);
    input_.pointerDown(finger, r.centreX(), r.centreY());
    const bool held = input_.showsPressed(h_.object(name)) || input_.knob(h_.object(name)).has_value();
    input_.pointerUp(finger, away, away);
    return held;
}

bool Screen::tap(const std::string& name) {
    if (!reaches(name)) {
        ADD_FAILURE() << "a tap at the centre of \"" << name << "\" does not reach it";
        return false;
    }
    const device::CanvasRect r = rectOf(name);
    tapAt(r.centreX(), r.centreY());
    return true;
}

// The layout is not refreshed after the frames, so whatever the tap opened is known to the input
// only after the next layout().
void Screen::tapAt(float x, float y) {
    layout();
    input_.pointerDown(finger, x, y);
    input_.pointerUp(finger, x, y);
    h_.frames(2);
}

std::vector<std::string> Screen::faults() {
    layout();
    std::vector<std::string> out = reachFaults();
    const auto overlaps = overlapFaults();
    out.insert(out.end(), overlaps.begin(), overlaps.end());
    return out;
}

std::vector<std::string> Screen::reachFaults() {
    std::vector<std::string> out;
    const auto elements = input_.layout();
    // A veil over the whole screen takes every press aimed at what was drawn before it.
    std::size_t lastVeil = 0;
    // The last such veil counts. With none, lastVeil stays 0 and nothing is skipped; the veil
    // itself has no handler, so bound leaves it out.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (const auto* o = elements[i].object.tryGet(); o && cover(*o) && contains(elements[i].rect, canvas_.rect())) lastVeil = i;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        const engine::GameObject* o = e.object.tryGet();
        if (!o || !bound(*o) || i < lastVeil) continue;
        const std::string name = "\"" + o->name() + "\"";
        if (e.rect.width < smallestTarget || e.rect.height < smallestTarget) out.push_back(name + " is smaller than 140 units");
        if (!contains(canvas_.rect(), e.rect)) out.push_back(name + " reaches outside the screen");
        input_.pointerDown(finger, e.rect.centreX(), e.rect.centreY());
        // Must be read while the finger is down. A press taken by a cover is blocked on purpose
        // and is no fault; one that neither the control nor a cover shows is reported.
        bool reached = input_.showsPressed(*o) || input_.knob(*o).has_value(), covered = false;
        for (const auto& other : elements)
            if (other.object.tryGet() && cover(*other.object) && input_.showsPressed(*other.object)) covered = true;
        input_.pointerUp(finger, away, away);
        if (!reached && !covered) out.push_back(name + " is shown but a tap at its centre does not reach it");
    }
    return out;
}

std::vector<std::string> Screen::coveredBy(const std::string& name) {
    const device::CanvasRect r = rectOf(name);
    const auto* text = h_.object(name).find<engine::UIText>();
    return lyingOn(shows(text) ? textBox(*text, r) : r, name);
}

// Draw order plays no part: an element that meets the area is listed whether it was drawn before
// or after it.
std::vector<std::string> Screen::lyingOn(const device::CanvasRect& area, const std::string& except) {
    layout();
    std::vector<std::string> out;
    for (const auto& e : input_.layout()) {
        const engine::GameObject* o = e.object.tryGet();
        if (!o || effect(*o) || o->name() == except) continue;
        // A control counts with its whole rectangle and is listed once, even if its own text meets
        // the area too.
        if (control(*o) && intersect(area, e.rect)) out.push_back(o->name());
        else if (const auto* t = o->find<engine::UIText>(); shows(t) && intersect(area, textBox(*t, e.rect)))
            out.push_back(o->name() + " (text)");
    }
    return out;
}

std::vector<std::string> Screen::overlapFaults() {
    std::vector<std::string> out;
    // Holds what is still visible at this point of the walk, in draw order; later veils and opaque
    // pictures take marks out again.
    std::vector<Mark> marks;
    const device::CanvasRect screen = canvas_.rect();
    for (const auto& e : input_.layout()) {
        const engine::GameObject* o = e.object.tryGet();
        if (!o) continue;
        if (const auto* image = o->find<engine::UIImage>(); image && image->color.a > 0.01f) {
            if (contains(e.rect, screen)) {  // a veil over the whole screen
                // A lighter veil leaves the marks beneath it in place. Either way the veil gets no
                // mark of its own, or it would overlap everything.
                if (image->color.a >= dimmingVeil) marks.clear();
                continue;
            }
            // An opaque picture hides whatever it covers whole.
            if (image->color.a >= 0.95f)
                std::erase_if(marks, [&](const Mark& m) { return contains(e.rect, m.box); });
            // Added after the erase, because a picture contains its own box and would remove
            // itself. The object's text follows, so it lies over its own picture.
            marks.push_back({o, false, e.rect, cover(*o)});
        }
        if (const auto* text = o->find<engine::UIText>(); shows(text)) {
            const device::CanvasRect box = textBox(*text, e.rect);
            // The limit comes to about 30.5, so size 30 is reported and 31 passes. Both text
            // checks run during the walk and so include texts that a later veil hides.
            if (text->size < smallestText)
                out.push_back("\"" + o->name() + "\" text \"" + text->text() + "\" is too small to read on a phone");
            if (box.width > e.rect.width + slack)
                out.push_back("\"" + o->name() + "\" text \"" + text->text() + "\" is wider than its rectangle");
            marks.push_back({o, true, box, false});
        }
    }
    // Waits for the end of the walk, so marks hidden by then are not reported.
    for (const Mark& m : marks)
        if (!contains(screen, m.box)) out.push_back(nameOf(m) + " is cut by the edge of the screen");
    for (std::size_t b = 0; b < marks.size(); ++b)
        for (std::size_t a = 0; a < b; ++a) {
            // Each pair is met once, with the earlier drawn mark as under. A label spanning 10 to
            // 190 on a button from 0 to 200 passes; one spanning -5 to 205 is not contained and is
            // reported.
            const Mark &under = marks[a], &over = marks[b];
            if (!intersect(under.box, over.box) || effect(*under.object) || effect(*over.object)) continue;
            // Contents on a picture, or a cover dimming what lies under it, are fine.
            if (!under.text && contains(under.box, over.box)) continue;
            if (over.coverPicture) continue;
            out.push_back(nameOf(over) + " overlaps " + nameOf(under));
        }
    return out;
}

}  // namespace content
