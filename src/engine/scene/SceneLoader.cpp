/*
 * Turns the JSON text of a scene into game objects with their components, or into one error
 * message that tells where the text is wrong. The helpers read values strictly and throw LoadError
 * on a mismatch; build() catches it, puts the process-wide assets back to a snapshot and returns
 * nothing. The work goes in passes that share one Build: createObject makes the objects and what
 * needs no other object, linkObject resolves parents, bindings and component fields by id, and
 * checkDepth measures the finished hierarchy. The passes are separate because an object may name
 * one listed later in the file. Materials come last, and names nobody describes get a warning.
 */
#include "engine/scene/SceneLoader.h"

#include <cmath>
#include <limits>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ClassInfo.h"
#include "engine/services/JsonDepth.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Carries a refusal from the value readers up to SceneLoader::build, which catches it. The field
// is a path inside the current object, such as "mesh.shape"; describe() adds the file and the
// object.
struct LoadError {
    std::string field;
    std::string what;
};

// Being noreturn, it lets readers such as choice() end in a failure without a return value, and
// lets code after a failed check rely on what was checked.
[[noreturn]] void fail(std::string field, std::string what) { throw LoadError{std::move(field), std::move(what)}; }

// ---- Plain values

float number(const json& v, const std::string& field) {
    if (!v.is_number()) fail(field, "expected a number");
    const double d = v.get<double>();
    // The limit is inclusive: 1e9 passes, anything beyond is refused. The check is made on the
    // double, before the conversion to float rounds it.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) fail(field, "number out of range");
    return static_cast<float>(d);
}

int integer(const json& v, const std::string& field) {
    // The parser keeps 1.0 as a floating-point number, so an id written that way is refused even
    // though its value is whole.
    if (!v.is_number_integer()) fail(field, "expected an integer");
    const auto i = v.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) fail(field, "integer out of range");
    return static_cast<int>(i);
}

bool boolean(const json& v, const std::string& field) {
    if (!v.is_boolean()) fail(field, "expected true or false");
    return v.get<bool>();
}

std::string text(const json& v, const std::string& field) {
    if (!v.is_string()) fail(field, "expected a string");
    return v.get<std::string>();
}

Vec3 vec3(const json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 3) fail(field, "expected [x, y, z]");
    return {number(v[0], field), number(v[1], field), number(v[2], field)};
}

Color color(const json& v, const std::string& field) {
    // Three numbers give an opaque colour: [1, 0, 0] reads as red with alpha 1.
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) fail(field, "expected [r, g, b] or [r, g, b, a]");
    return {number(v[0], field), number(v[1], field), number(v[2], field), v.size() == 4 ? number(v[3], field) : 1.0f};
}

// Returns the same reference it was given, so a caller can check a value and go on reading it in
// one expression. The result points into the parsed document and lives as long as that does.
const json& object(const json& v, const std::string& field) {
    if (!v.is_object()) fail(field, "expected an object");
    return v;
}

// Refuses keys outside the list, so that a misspelt key stops the load instead of being ignored
// silently. The value must already be known to be an object. With where "mesh" and a key "colour"
// the error names "mesh.colour"; with an empty where, as for the root and object entries, it names
// the key alone.
void onlyKeys(const json& v, const std::string& where, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) fail(where.empty() ? key : where + "." + key, "unknown key");
    }
}

// Maps a word to its value by walking the options in order; the comparison is exact, so "Box" does
// not match "box". E is given explicitly by the callers, which also lets capsule directions map to
// plain ints.
template <class E>
E choice(const json& v, const std::string& field, std::initializer_list<std::pair<const char*, E>> options) {
    const std::string s = text(v, field);
    for (const auto& [name, value] : options)
        if (s == name) return value;
    fail(field, "unknown value \"" + s + "\"");
}

// ---- The loader's working state

struct Build {
    // State shared by the passes of one load. The JSON pointers in it lead into the document that
    // build() parsed, so that document must stay unchanged and outlive this struct.
    const ClassRegistry& classes;
    Runtime& runtime;
    // Shares ownership of the new objects while the load runs; if it fails, this share goes away
    // with the Build. The map sorts by id, which is why the file order is kept separately.
    std::map<int, std::shared_ptr<GameObject>> byId;
    std::vector<std::pair<int, const json*>> order;  // id and its JSON, in file order
    // Per object id: its game components with their entries of "components".
    std::map<int, std::vector<std::pair<Component*, const json*>>> gameComponents;
};

// Finds an object by the id in the JSON. It knows just the objects created so far, so it is called
// from the linking pass, when the entries of the file are all in byId and forward references work.
GameObject& target(Build& b, const json& id, const std::string& field) {
    const int n = integer(id, field);
    const auto it = b.byId.find(n);
    if (it == b.byId.end()) fail(field, "no object with id " + std::to_string(n));
    return *it->second;
}

// Resolves an id to a component of that object. A missing component is an error rather than an
// empty reference, so a wrong id shows up at load time; kind is the word used in the message.
template <class T>
Ref<T> componentOf(Build& b, const json& id, const std::string& field, const char* kind) {
    GameObject& o = target(b, id, field);
    auto ref = o.findRef<T>();
    if (!ref) fail(field, "object " + std::to_string(integer(id, field)) + " has no " + kind);
    return ref;
}

// A reference: {"object": ID}, {"text": ID}, ..., {"material": NAME}, {"texture": NAME} or null.
template <class T>
Ref<T> reference(Build& b, const json& v, const std::string& field) {
    // Null is the accepted way to say "nothing": the field gets an empty reference and no kind is
    // checked.
    if (v.is_null()) return {};
    if (!v.is_object() || v.size() != 1) fail(field, "expected a reference such as {\"object\": 12} or null");
    const auto first = v.begin();
    const std::string kind = first.key();
    const json& value = first.value();
    // The key must fit the type of the field: {"image": 4} for a UIText field fails with a message
    // that names both kinds, even if object 4 has a text.
    auto expect = [&](const char* wanted) {
        if (kind != wanted) fail(field, std::string("expected a reference of kind \"") + wanted + "\", got \"" + kind + "\"");
    };
    if constexpr (std::is_same_v<T, GameObject>) {
        expect("object");
        return target(b, value, field).ref();
    } else if constexpr (std::is_same_v<T, Material>) {
        expect("material");
        // Materials and textures are created on first use, so an unknown name is no error here.
        // For materials, warnUnknownMaterials reports such names after linking.
        return b.runtime.assets().material(text(value, field));
    } else if constexpr (std::is_same_v<T, Texture>) {
        expect("texture");
        return b.runtime.assets().texture(text(value, field));
    } else if constexpr (std::is_same_v<T, UIText>) {
        expect("text");
        return componentOf<UIText>(b, value, field, "text");
    } else if constexpr (std::is_same_v<T, UIImage>) {
        expect("image");
        return componentOf<UIImage>(b, value, field, "image");
    } else if constexpr (std::is_same_v<T, AudioSource>) {
        expect("audio");
        return componentOf<AudioSource>(b, value, field, "audio");
    } else if constexpr (std::is_same_v<T, Animator>) {
        expect("animator");
        return componentOf<Animator>(b, value, field, "animator");
    } else if constexpr (std::is_same_v<T, MeshRenderer>) {
        expect("mesh");
        return componentOf<MeshRenderer>(b, value, field, "mesh");
    } else if constexpr (std::is_same_v<T, SphereCollider>) {
        expect("sphereCollider");
        return componentOf<SphereCollider>(b, value, field, "sphereCollider");
    } else {
        // Joystick is the last kind left. A Ref to a new type in FieldSlot stops compilation here
        // until it gets its own branch above.
        static_assert(std::is_same_v<T, Joystick>);
        expect("joystick");
        return componentOf<Joystick>(b, value, field, "joystick");
    }
}

template <class T>
struct IsRef : std::false_type {};
// Tells assign() whether a field type is a Ref and, through Target, what it refers to, so one
// branch serves the reference kinds and another the lists of them.
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

constexpr std::size_t maxTable = 100000;

// Reads a list with one reader for the elements, passing each its indexed name, so an error in the
// fourth entry of "prices" is reported as "prices[3]". The length is checked before reserve, so an
// oversized list costs no further memory.
template <class T, class Read>
std::vector<T> table(const json& v, const std::string& field, Read read) {
    if (!v.is_array()) fail(field, "expected an array");
    if (v.size() > maxTable) fail(field, "array too long");
    std::vector<T> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(read(v[i], field + "[" + std::to_string(i) + "]"));
    return out;
}

// Writes a JSON value into a component field whose type the slot carries. The value is read
// completely before the assignment, so a failure leaves the field as it was. After the plain
// types, their tables and single references, what remains are lists of references: [{"object": 3},
// null] becomes two entries, the second empty.
void assign(Build& b, FieldSlot slot, const json& v, const std::string& field) {
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, int>) *p = integer(v, field);
            else if constexpr (std::is_same_v<T, float>) *p = number(v, field);
            else if constexpr (std::is_same_v<T, bool>) *p = boolean(v, field);
            else if constexpr (std::is_same_v<T, std::string>) *p = text(v, field);
            else if constexpr (std::is_same_v<T, Vec3>) *p = vec3(v, field);
            else if constexpr (std::is_same_v<T, std::vector<int>>) *p = table<int>(v, field, integer);
            else if constexpr (std::is_same_v<T, std::vector<float>>) *p = table<float>(v, field, number);
            else if constexpr (std::is_same_v<T, std::vector<bool>>) *p = table<bool>(v, field, boolean);
            else if constexpr (IsRef<T>::value) *p = reference<typename IsRef<T>::Target>(b, v, field);
            else {
                using R = typename T::value_type;
                *p = table<R>(v, field, [&](const json& e, const std::string& f) {
                    return reference<typename IsRef<R>::Target>(b, e, f);
                });
            }
        },
        slot);
}

// ---- Platform components

void addTransform(GameObject& o, const json& v) {
    object(v, "transform");
    onlyKeys(v, "transform", {"position", "rotation", "scale"});
    // Keys are tested with contains() before they are read, here and below, because operator[] on
    // a const json must not be used with a missing key. A key left out keeps the default of the
    // new object.
    if (v.contains("position")) o.transform().setLocalPosition(vec3(v["position"], "transform.position"));
    if (v.contains("rotation")) o.transform().setLocalRotation(Quat::euler(vec3(v["rotation"], "transform.rotation")));
    if (v.contains("scale")) o.transform().setLocalScale(vec3(v["scale"], "transform.scale"));
}

// Reads the keys the three collider kinds share. The caller's own onlyKeys list must name them
// too, or they are refused before they get here.
template <class C>
void colliderCommon(C& c, const json& v, const std::string& where) {
    if (v.contains("center")) c.setCenter(vec3(v["center"], where + ".center"));
    if (v.contains("trigger")) c.setTrigger(boolean(v["trigger"], where + ".trigger"));
    if (v.contains("enabled")) c.setEnabled(boolean(v["enabled"], where + ".enabled"));
}

void addSphere(GameObject& o, const json& v) {
    object(v, "sphereCollider");
    onlyKeys(v, "sphereCollider", {"center", "radius", "trigger", "enabled"});
    auto& c = o.add<SphereCollider>();
    colliderCommon(c, v, "sphereCollider");
    if (v.contains("radius")) c.radius = number(v["radius"], "sphereCollider.radius");
}

void addBox(GameObject& o, const json& v) {
    object(v, "boxCollider");
    onlyKeys(v, "boxCollider", {"center", "size", "trigger", "enabled"});
    auto& c = o.add<BoxCollider>();
    colliderCommon(c, v, "boxCollider");
    if (v.contains("size")) c.size = vec3(v["size"], "boxCollider.size");
}

void addCapsule(GameObject& o, const json& v) {
    object(v, "capsuleCollider");
    onlyKeys(v, "capsuleCollider", {"center", "radius", "height", "direction", "trigger", "enabled"});
    auto& c = o.add<CapsuleCollider>();
    colliderCommon(c, v, "capsuleCollider");
    if (v.contains("radius")) c.radius = number(v["radius"], "capsuleCollider.radius");
    if (v.contains("height")) c.height = number(v["height"], "capsuleCollider.height");
    // The axis is stored as an index: "x" is 0, "y" is 1 and "z" is 2.
    if (v.contains("direction"))
        c.direction = choice<int>(v["direction"], "capsuleCollider.direction", {{"x", 0}, {"y", 1}, {"z", 2}});
}

void addMesh(Build& b, GameObject& o, const json& v) {
    object(v, "mesh");
    onlyKeys(v, "mesh", {"shape", "material", "enabled"});
    auto& m = o.add<MeshRenderer>();
    if (v.contains("shape"))
        m.mesh = choice<MeshRenderer::Mesh>(v["shape"], "mesh.shape",
                                            {{"sphere", MeshRenderer::Mesh::Sphere}, {"box", MeshRenderer::Mesh::Box},
                                             {"cylinder", MeshRenderer::Mesh::Cylinder},
                                             {"capsule", MeshRenderer::Mesh::Capsule}, {"quad", MeshRenderer::Mesh::Quad}});
    // Takes the material by name before the scene's colours and textures are applied. That works
    // because applyMaterials later looks up the same name and sets the values on the same asset.
    if (v.contains("material")) m.material = b.runtime.assets().material(text(v["material"], "mesh.material"));
    if (v.contains("enabled")) m.setEnabled(boolean(v["enabled"], "mesh.enabled"));
}

void addCamera(GameObject& o, const json& v) {
    object(v, "camera");
    onlyKeys(v, "camera", {"fov", "near", "far", "background", "fog"});
    auto& c = o.add<Camera>();
    if (v.contains("fov")) c.fieldOfView = number(v["fov"], "camera.fov");
    // Stands outside the test for "fov", so it covers the default as well. Both ends are excluded:
    // 0 and 180 are refused.
    if (!(c.fieldOfView > 0 && c.fieldOfView < 180)) fail("camera.fov", "expected degrees above 0 and below 180");
    if (v.contains("near")) c.nearPlane = number(v["near"], "camera.near");
    if (v.contains("far")) c.farPlane = number(v["far"], "camera.far");
    if (v.contains("background")) c.background = color(v["background"], "camera.background");
    if (v.contains("fog")) {
        const auto& fog = v["fog"];
        // The three numbers are positional: [20, 80, 0.5] starts at 20 and reaches half fog at 80.
        // Only the last has its range checked; an end not beyond the start simply means no fog to
        // the camera.
        if (!fog.is_array() || fog.size() != 3) fail("camera.fog", "expected [start, end, most]");
        c.fogStart = number(fog[0], "camera.fog");
        c.fogEnd = number(fog[1], "camera.fog");
        c.fogMost = number(fog[2], "camera.fog");
        if (!(c.fogMost >= 0 && c.fogMost <= 1)) fail("camera.fog", "expected the most fog between 0 and 1");
    }
}

void addRect(GameObject& o, const json& v) {
    object(v, "ui");
    onlyKeys(v, "ui", {"anchor", "rect"});
    auto& r = o.add<UIRect>();
    using A = UIRect::Anchor;
    if (v.contains("anchor"))
        r.anchor = choice<A>(v["anchor"], "ui.anchor",
                             {{"center", A::Center}, {"top", A::Top}, {"bottom", A::Bottom}, {"left", A::Left},
                              {"right", A::Right}, {"top-left", A::TopLeft}, {"top-right", A::TopRight},
                              {"bottom-left", A::BottomLeft}, {"bottom-right", A::BottomRight}});
    if (v.contains("rect")) {
        const auto& rect = v["rect"];
        if (!rect.is_array() || rect.size() != 4) fail("ui.rect", "expected [x, y, w, h]");
        r.x = number(rect[0], "ui.rect");
        r.y = number(rect[1], "ui.rect");
        r.w = number(rect[2], "ui.rect");
        r.h = number(rect[3], "ui.rect");
    }
}

void addText(GameObject& o, const json& v) {
    object(v, "text");
    onlyKeys(v, "text", {"text", "size", "color", "align", "face"});
    auto& t = o.add<UIText>();
    if (v.contains("text")) t.setText(text(v["text"], "text.text"));
    if (v.contains("size")) t.size = number(v["size"], "text.size");
    if (v.contains("color")) t.color = color(v["color"], "text.color");
    if (v.contains("align"))
        t.align = choice<UIText::Align>(v["align"], "text.align",
                                        {{"left", UIText::Align::Left}, {"center", UIText::Align::Center},
                                         {"right", UIText::Align::Right}});
    if (v.contains("face"))
        t.face = choice<UIText::Face>(v["face"], "text.face",
                                      {{"body", UIText::Face::Body}, {"display", UIText::Face::Display}});
}

void addImage(Build& b, GameObject& o, const json& v) {
    object(v, "image");
    onlyKeys(v, "image", {"sprite", "color"});
    auto& i = o.add<UIImage>();
    // A null sprite is allowed and leaves the image without a texture; otherwise the texture is
    // created on first use of its name.
    if (v.contains("sprite") && !v["sprite"].is_null()) i.sprite = b.runtime.assets().texture(text(v["sprite"], "image.sprite"));
    if (v.contains("color")) i.color = color(v["color"], "image.color");
}

void addAnimator(GameObject& o, const json& v) {
    object(v, "animator");
    onlyKeys(v, "animator", {"bools", "clips"});
    auto& a = o.add<Animator>();
    // These are the starting values of the parameters. items() walks the document itself, since
    // object() hands back a reference and not a copy.
    if (v.contains("bools"))
        for (const auto& [name, value] : object(v["bools"], "animator.bools").items())
            a.setBool(name, boolean(value, "animator.bools." + name));
    if (!v.contains("clips")) return;
    if (!v["clips"].is_array()) fail("animator.clips", "expected a list");
    for (std::size_t i = 0; i < v["clips"].size(); ++i) {
        const std::string f = "animator.clips[" + std::to_string(i) + "]";
        const json& c = object(v["clips"][i], f);
        onlyKeys(c, f, {"bool", "duration", "move", "fade"});
        // A clip without a parameter would have nothing to follow, so this key is required. The
        // name is not compared with "bools", so a clip may follow a parameter listed nowhere else.
        if (!c.contains("bool")) fail(f + ".bool", "missing");
        Animator::Clip clip;
        clip.parameter = text(c["bool"], f + ".bool");
        if (c.contains("duration")) clip.duration = number(c["duration"], f + ".duration");
        // Zero is refused along with negative values. A clip without "duration" passes with the
        // default of half a second.
        if (clip.duration <= 0) fail(f + ".duration", "must be positive");
        if (c.contains("move")) {
            if (!c["move"].is_array() || c["move"].size() != 2) fail(f + ".move", "expected [x, y]");
            clip.moveX = number(c["move"][0], f + ".move");
            clip.moveY = number(c["move"][1], f + ".move");
        }
        if (c.contains("fade")) clip.fade = number(c["fade"], f + ".fade");
        a.addClip(clip);
    }
}

void addAudio(GameObject& o, const json& v) {
    object(v, "audio");
    onlyKeys(v, "audio", {"clip", "loop", "mute", "playOnWake", "volume"});
    auto& a = o.add<AudioSource>();
    if (v.contains("clip")) a.clip = text(v["clip"], "audio.clip");
    if (v.contains("loop")) a.loop = boolean(v["loop"], "audio.loop");
    if (v.contains("mute")) a.setMute(boolean(v["mute"], "audio.mute"));
    if (v.contains("playOnWake")) a.playOnWake = boolean(v["playOnWake"], "audio.playOnWake");
    if (v.contains("volume")) a.volume = number(v["volume"], "audio.volume");
}

void addJoystick(GameObject& o, const json& v) {
    object(v, "joystick");
    onlyKeys(v, "joystick", {"snapX", "snapY"});
    auto& j = o.add<Joystick>();
    if (v.contains("snapX")) j.snapX = boolean(v["snapX"], "joystick.snapX");
    if (v.contains("snapY")) j.snapY = boolean(v["snapY"], "joystick.snapY");
}

// Turns the "onPress" or "onChange" list into bindings. Object, class and action are all checked
// here, so a misspelt action fails the load and not the first press. It needs the components of
// the target object to exist, hence its use in the linking pass.
std::vector<Binding> bindings(Build& b, const json& v, const std::string& field) {
    if (!v.is_array()) fail(field, "expected a list of bindings");
    std::vector<Binding> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string f = field + "[" + std::to_string(i) + "]";
        const json& entry = object(v[i], f);
        onlyKeys(entry, f, {"object", "class", "action"});
        if (!entry.contains("object") || !entry.contains("class") || !entry.contains("action"))
            fail(f, "a binding needs \"object\", \"class\" and \"action\"");
        GameObject& o = target(b, entry["object"], f + ".object");
        const std::string cls = text(entry["class"], f + ".class");
        const std::string action = text(entry["action"], f + ".action");
        std::shared_ptr<Component> component;
        // With two components of the same class on one object, the first in component order gets
        // the binding.
        for (const auto& c : o.components())
            if (c->className() == cls) { component = c; break; }
        if (!component) fail(f, "object " + std::to_string(integer(entry["object"], f)) + " has no component " + cls);
        const ClassInfo* info = b.classes.find(cls);
        // The component alone is not enough: its class must also be registered and list the
        // action. A platform component whose class is not in the registry therefore ends here.
        if (!info || !info->action(action)) fail(f, "class " + cls + " has no action " + action);
        out.push_back({Ref<Component>(component), info, action});
    }
    return out;
}

// ---- Objects

void createObject(Build& b, const json& v) {
    if (!v.is_object()) fail("", "an object entry must be a JSON object");
    if (!v.contains("id")) fail("id", "missing");
    const int id = integer(v["id"], "id");
    // Zero is kept free: linkObject reads a parent of 0 as no parent, and build() uses 0 for "not
    // inside an object".
    if (id <= 0) fail("id", "must be a positive integer");
    if (b.byId.count(id)) fail("id", "duplicate id " + std::to_string(id));
    const std::string name = v.contains("name") ? text(v["name"], "name") : "";
    const std::string tag = v.contains("tag") ? text(v["tag"], "tag") : "Untagged";
    auto o = std::make_shared<GameObject>(b.runtime, name, tag);
    o->setSceneId(id);
    // Registered before the rest of the entry is read, so that an error in a later key can be
    // reported with the object's name and not just its id.
    b.byId[id] = o;
    b.order.push_back({id, &v});
    onlyKeys(v, "", {"id", "name", "tag", "active", "parent", "transform", "rigidBody", "sphereCollider", "boxCollider",
                     "capsuleCollider", "mesh", "camera", "ui", "text", "image", "button", "toggle", "animator",
                     "audio", "joystick", "components"});
    if (v.contains("active")) o->setActive(boolean(v["active"], "active"));
    if (v.contains("transform")) addTransform(*o, v["transform"]);
    if (v.contains("rigidBody")) {
        // A rigid body has no settings, so the value must be an empty object; the empty list
        // refuses any key.
        onlyKeys(object(v["rigidBody"], "rigidBody"), "rigidBody", {});
        o->add<RigidBody>();
    }
    if (v.contains("sphereCollider")) addSphere(*o, v["sphereCollider"]);
    if (v.contains("boxCollider")) addBox(*o, v["boxCollider"]);
    if (v.contains("capsuleCollider")) addCapsule(*o, v["capsuleCollider"]);
    if (v.contains("mesh")) addMesh(b, *o, v["mesh"]);
    if (v.contains("camera")) addCamera(*o, v["camera"]);
    if (v.contains("ui")) addRect(*o, v["ui"]);
    if (v.contains("text")) addText(*o, v["text"]);
    if (v.contains("image")) addImage(b, *o, v["image"]);
    // Added without settings, since the bindings may name objects that do not exist yet.
    // linkObject finds the component again and fills it in.
    if (v.contains("button")) o->add<Button>();
    if (v.contains("toggle")) o->add<Toggle>();
    if (v.contains("animator")) addAnimator(*o, v["animator"]);
    if (v.contains("audio")) addAudio(*o, v["audio"]);
    if (v.contains("joystick")) addJoystick(*o, v["joystick"]);
    if (v.contains("components")) {
        const auto& list = v["components"];
        if (!list.is_array()) fail("components", "expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string f = "components[" + std::to_string(i) + "]";
            const json& entry = object(list[i], f);
            onlyKeys(entry, f, {"class", "fields"});
            if (!entry.contains("class")) fail(f + ".class", "missing");
            const std::string cls = text(entry["class"], f + ".class");
            const ClassInfo* info = b.classes.find(cls);
            if (!info) fail(f + ".class", "unknown class \"" + cls + "\"");
            auto component = info->create();
            // The raw pointer must be taken before the shared pointer is moved into attach(). An
            // entry either adds one item here or fails, so the position in this list equals the
            // index in "components", which linkObject uses in its messages.
            b.gameComponents[id].push_back({component.get(), &entry});
            o->attach(std::move(component), info);
        }
    }
}

// Transforms and activation walk the hierarchy recursively; real scenes nest a few levels.
constexpr int maxDepth = 256;

// Shared by the check while linking and the one afterwards, so both give the same message.
[[noreturn]] void failTooDeep() { fail("parent", "the hierarchy is deeper than " + std::to_string(maxDepth) + " levels"); }

// Linking checks the chain above each new parent; objects listed children first can still
// stack up deeper, which this catches once everything is linked.
void checkDepth(const GameObject& o) {
    // Counts ancestors: an object with 256 of them passes, one with 257 fails. The walk ends
    // because linkObject refuses loops.
    int depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (++depth > maxDepth) failTooDeep();
}

// Second pass for one entry, run once the objects all exist. It sets the parent, then the button
// and toggle, then the fields of the game components.
void linkObject(Build& b, int id, const json& v) {
    GameObject& o = *b.byId.at(id);
    // A missing parent, null and 0 all leave the object at the top level.
    if (v.contains("parent") && !v["parent"].is_null() && integer(v["parent"], "parent") != 0) {
        GameObject& parent = target(b, v["parent"], "parent");
        int depth = 1;
        // Walks up from the new parent before linking. If 5 is already a child of 3 and 3 now
        // names 5, the walk goes 5, 3 and meets the object itself. Linking first would close the
        // ring, and walks up the chain would not end. Depth starts at 1 because the parent counts
        // as the first ancestor.
        for (GameObject* p = &parent; p; p = p->parent(), ++depth) {
            if (p == &o) fail("parent", "the parent chain loops back to this object");
            if (depth > maxDepth) failTooDeep();
        }
        o.setParent(&parent);
    }
    if (v.contains("button")) {
        const json& button = object(v["button"], "button");
        onlyKeys(button, "button", {"onPress", "interactable"});
        // The pointer cannot be null: createObject added a Button for this same key. The same
        // holds for the toggle below.
        auto* c = o.find<Button>();
        if (button.contains("onPress")) c->onPress = bindings(b, button["onPress"], "button.onPress");
        if (button.contains("interactable")) c->interactable = boolean(button["interactable"], "button.interactable");
    }
    if (v.contains("toggle")) {
        const json& toggle = object(v["toggle"], "toggle");
        onlyKeys(toggle, "toggle", {"onChange", "isOn", "interactable"});
        auto* c = o.find<Toggle>();
        if (toggle.contains("onChange")) c->onChange = bindings(b, toggle["onChange"], "toggle.onChange");
        if (toggle.contains("isOn")) c->isOn = boolean(toggle["isOn"], "toggle.isOn");
        if (toggle.contains("interactable")) c->interactable = boolean(toggle["interactable"], "toggle.interactable");
    }
    const auto found = b.gameComponents.find(id);
    if (found == b.gameComponents.end()) return;
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        const auto& [component, entry] = found->second[i];
        if (!entry->contains("fields")) continue;
        // Looks the class up by the component's own className(), so a class must be registered
        // under exactly the name its className() returns. The result is used without a null check.
        const ClassInfo& info = *b.classes.find(component->className());
        const std::string prefix = "components[" + std::to_string(i) + "]";
        // Fields are visited in the key order of the JSON library, which sorts by name, and not in
        // file order. Errors name the field alone, without the "components" prefix.
        for (const auto& [name, value] : object((*entry)["fields"], prefix + ".fields").items()) {
            const FieldInfo* field = info.field(name);
            if (!field) fail(name, "class " + info.name + " has no scene field \"" + name + "\"");
            assign(b, field->slot(*component), value, name);
        }
    }
}

// Materials the process already had before this load keep what the process did to them;
// the scene's values apply to the ones this load creates (also through a reference).
void applyMaterials(Runtime& runtime, const json& materials, const std::set<std::string>& existing) {
    // The shapes of these values were checked by checkMaterials before the first object was made,
    // so they can be read here without further tests.
    for (const auto& [name, spec] : materials.items()) {
        if (existing.count(name)) continue;
        // Gives the asset that a mesh or reference of this load may already hold, or creates it if
        // nothing has used the name yet.
        auto material = runtime.assets().material(name);
        if (spec.contains("color")) material->setColor(color(spec["color"], "color"));
        if (spec.contains("textures"))
            for (const auto& [slot, texture] : spec["textures"].items())
                material->setTexture(slot, runtime.assets().texture(text(texture, slot)));
    }
}

// Every material name a mesh or a reference of these objects uses.
void usedMaterials(const json& v, std::set<std::string>& used) {
    if (v.is_object()) {
        if (const auto it = v.find("material"); it != v.end() && it->is_string()) used.insert(it->get<std::string>());
        for (const auto& item : v) usedMaterials(item, used);
    } else if (v.is_array()) {
        for (const auto& item : v) usedMaterials(item, used);
    }
}

// A material that neither the scene nor an earlier one gives is most likely a misspelt
// name: it would draw plain, so the loader says so, once per name.
void warnUnknownMaterials(Runtime& runtime, const json& root, const std::set<std::string>& existing,
                          const std::string& file) {
    std::set<std::string> used;
    usedMaterials(root["objects"], used);
    for (const std::string& name : used) {
        // A name is known if the process had it before the load or the scene describes it. Testing
        // the current assets instead would find nothing, since meshes and references have created
        // their materials by now.
        if (existing.count(name) || (root.contains("materials") && root["materials"].contains(name))) continue;
        const std::string line = "scene " + file + ": material \"" + name +
                                 "\" is not in the scene's materials; it has the default colour and no texture";
        // The log is searched for the same line first, so it is not written twice.
        if (!runtime.log().contains(line)) runtime.log().warning(line);
    }
}

// Validates the whole "materials" section without creating anything. The results of color() and
// text() are dropped; they are called for their errors, which here carry the full path, such as
// "materials.Felt.color".
void checkMaterials(const json& materials) {
    object(materials, "materials");
    for (const auto& [name, spec] : materials.items()) {
        const std::string where = "materials." + name;
        object(spec, where);
        onlyKeys(spec, where, {"color", "textures"});
        if (spec.contains("color")) color(spec["color"], where + ".color");
        if (spec.contains("textures"))
            for (const auto& [slot, texture] : object(spec["textures"], where + ".textures").items())
                text(texture, where + ".textures." + slot);
    }
}

// Builds the message from outside in, for example: scene menu.json: object 12 ("Ball"): field
// "mesh.shape": unknown value "cube". The object part is left out when currentId is 0, and the
// name when the entry failed before it was registered.
std::string describe(const std::string& file, const Build& b, const LoadError& e, int currentId) {
    std::string where = "scene " + file + ": ";
    if (currentId > 0) {
        const auto it = b.byId.find(currentId);
        where += "object " + std::to_string(currentId);
        if (it != b.byId.end()) where += " (\"" + it->second->name() + "\")";
        where += ": ";
    }
    if (!e.field.empty()) where += "field \"" + e.field + "\": ";
    return where + e.what;
}

}  // namespace

// Runs the passes in order and hands the objects to the caller, or returns nullopt with the reason
// in error_. A broken scene is reported that way and not by an exception: the readers' LoadError
// and the JSON library's errors are both caught here.
std::optional<std::vector<std::shared_ptr<GameObject>>> SceneLoader::build(const std::string& sceneText,
                                                                            const std::string& file) {
    // Looks at the raw text first, because parsing and the recursive walks over the document would
    // otherwise meet the nesting unchecked.
    if (const std::string deep = jsonNestingProblem(sceneText); !deep.empty()) {
        error_ = "scene " + file + ": " + deep;
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(sceneText);
    } catch (const json::exception& e) {  // also out_of_range: a number too large for a double
        error_ = "scene " + file + ": not valid JSON: " + e.what();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        error_ = "scene " + file + ": too large to read";
        return std::nullopt;
    }
    // Both records of the assets are taken before the first object is created. Later the new
    // materials would be among them, and applyMaterials would skip the very ones this scene
    // describes.
    std::set<std::string> existingMaterials;
    for (const auto& [name, material] : runtime_.assets().materials()) existingMaterials.insert(name);
    const Assets::Snapshot assetsBefore = runtime_.assets().snapshot();
    // Declared after root, so it is destroyed before the document it points into, and outside the
    // try block, so the handlers can still look up the object's name.
    Build b{classes_, runtime_, {}, {}, {}};
    int currentId = 0;
    try {
        object(root, "");
        onlyKeys(root, "", {"format", "scene", "objects", "materials"});
        if (!root.contains("format") || integer(root["format"], "format") != 1) fail("format", "expected format 1");
        // Called for the type check alone; the scene's name is not used here.
        if (root.contains("scene")) text(root["scene"], "scene");
        if (root.contains("materials")) checkMaterials(root["materials"]);
        if (!root.contains("objects") || !root["objects"].is_array()) fail("objects", "expected a list of objects");
        const auto& objects = root["objects"];
        if (objects.size() > maxObjects) fail("objects", "more than " + std::to_string(maxObjects) + " objects");
        for (const auto& v : objects) {
            // Set before the entry is read, so that a failure inside createObject already names
            // the object. An entry that is no object or has no integer id is reported without one.
            currentId = v.is_object() && v.contains("id") && v["id"].is_number_integer() ? v["id"].get<int>() : 0;
            createObject(b, v);
        }
        for (const auto& [id, v] : b.order) {
            currentId = id;
            linkObject(b, id, *v);
        }
        // A separate pass, since a chain is complete only when the last object is linked. If each
        // child is listed before its parent, the check in linkObject sees one ancestor at a time
        // and never the full depth.
        for (const auto& [id, v] : b.order) {
            currentId = id;
            checkDepth(*b.byId.at(id));
        }
        // From here on an error concerns the scene as a whole and must not be blamed on the last
        // object.
        currentId = 0;
        if (root.contains("materials")) applyMaterials(runtime_, root["materials"], existingMaterials);
        warnUnknownMaterials(runtime_, root, existingMaterials, file);
    } catch (const LoadError& e) {
        // Drops the materials and textures this load created, so a refused scene leaves the
        // process with the assets it had before.
        runtime_.assets().restore(assetsBefore);
        error_ = describe(file, b, e, currentId);
        return std::nullopt;
    } catch (const json::exception& e) {
        runtime_.assets().restore(assetsBefore);
        // An error from the JSON library knows no field, so the message gives the object and the
        // library's own text.
        error_ = describe(file, b, LoadError{"", e.what()}, currentId);
        return std::nullopt;
    }
    std::vector<std::shared_ptr<GameObject>> created;
    created.reserve(b.order.size());
    // Follows the order of the file, where walking byId would give the order of the ids. A child
    // may therefore come before its parent in the result.
    for (const auto& [id, v] : b.order) created.push_back(b.byId[id]);
    return created;
}

}  // namespace engine
