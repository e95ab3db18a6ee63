#pragma once
// Ref<T>: a non-owning handle to an engine-owned object (game object, component, asset).
// It goes empty when its target is destroyed. Using an empty handle throws EmptyReference;
// the runtime catches it per hook call, logs it and goes on.
#include <memory>
#include <stdexcept>

namespace engine {

class EmptyReference : public std::runtime_error {
public:
    // `where` is the handle that was used, so the runtime can name the field holding it.
    explicit EmptyReference(const void* where = nullptr)
        : std::runtime_error("use of an empty reference"), where_(where) {}
    const void* where() const { return where_; }

private:
    const void* where_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target_(other.weak()) {}

    explicit operator bool() const { return !target_.expired(); }
    bool empty() const { return target_.expired(); }

    T& get() const {
        std::shared_ptr<T> p = target_.lock();
        if (!p) throw EmptyReference(this);
        return *p;  // the engine keeps the owner alive at least until the end of the frame
    }
    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }
    // The target, or nullptr when the handle is empty.
    T* tryGet() const { return target_.lock().get(); }

    void reset() { target_.reset(); }
    const std::weak_ptr<T>& weak() const { return target_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.tryGet() == b.tryGet(); }

private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
