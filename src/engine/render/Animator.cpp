/*
 * Runs each clip's time towards the end its bool parameter selects, then writes the rect offset
 * and alphas for that time. Setting a parameter only changes the direction; the next eachFrame
 * does the moving. Values are computed from the origin captured at the start, not from the current
 * ones, so frames don't add up.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {

void gather(const GameObject& o, std::vector<std::pair<Ref<UIImage>, float>>& images,
            std::vector<std::pair<Ref<UIText>, float>>& texts) {
    if (auto image = o.findRef<UIImage>()) images.emplace_back(image, image->color.a);
    if (auto text = o.findRef<UIText>()) texts.emplace_back(text, text->color.a);
    for (const GameObject* child : o.children()) gather(*child, images, texts);
}

// Starts fast and slows down: 0.5 gives 0.75, while 0 and 1 stay exact.
float easeOut(float p) { return p * (2 - p); }

}  // namespace

const std::string& Animator::className() const {
    static const std::string name = "Animator";
    return name;
}

bool Animator::getBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::progress(std::size_t clip) const {
    const Playing& p = clips_.at(clip);
    return p.time / p.clip.duration;
}

void Animator::addClip(const Clip& clip) {
    Playing p;
    p.clip = clip;
    // A duration above 0 keeps the divisions by it valid and the two ends apart.
    p.clip.duration = std::max(clip.duration, minimumDuration);
    clips_.push_back(std::move(p));
}

Animator::Origin Animator::capture() const {
    Origin o;
    o.rect = gameObject().findRef<UIRect>();
    if (o.rect) {
        o.x = o.rect->x;
        o.y = o.rect->y;
    }
    gather(gameObject(), o.images, o.texts);
    return o;
}

void Animator::eachFrame() {
    const float dt = runtime().frameTime();
    for (Playing& p : clips_) {
        const bool forward = getBool(p.clip.parameter);
        // Exact comparison works because min and max below land on the end values themselves.
        if (p.time == (forward ? p.clip.duration : 0.0f)) continue;  // resting at an end
        // Captured only at the start: a clip that reverses half-way keeps its origin, or it would
        // take shifted values for the object's own.
        if (p.time == 0) p.origin = capture();
        p.time = forward ? std::min(p.clip.duration, p.time + dt) : std::max(0.0f, p.time - dt);
        apply(p);
    }
}

void Animator::apply(const Playing& p) {
    const float done = easeOut(p.time / p.clip.duration);
    const Origin& o = p.origin;
    if (UIRect* r = o.rect.tryGet()) {
        r->x = o.x + p.clip.moveX * done;
        r->y = o.y + p.clip.moveY * done;
    }
    // With fade 0 and done 0.75 the factor is 0.25; fade 1 keeps it at 1.
    const float factor = 1 + (p.clip.fade - 1) * done;
    for (const auto& [image, alpha] : o.images)
        if (UIImage* i = image.tryGet()) i->color.a = alpha * factor;
    for (const auto& [text, alpha] : o.texts)
        if (UIText* t = text.tryGet()) t->color.a = alpha * factor;
}

}  // namespace engine
