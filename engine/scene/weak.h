#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct LifeFlag {
    bool alive = true;
};
} // namespace detail

template <typename T>
class Weak;

// Base of everything a Weak can point at. The flag outlives the object, so a Weak can tell it is gone.
// A copy is a new thing with its own flag.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : life_(std::make_shared<detail::LifeFlag>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() { life_->alive = false; }

private:
    template <typename T>
    friend class Weak;
    std::shared_ptr<detail::LifeFlag> life_ = std::make_shared<detail::LifeFlag>();
};

// A reference to a game object, component or scene that answers "gone" (nullptr) once the target is destroyed.
// Keep these instead of raw pointers across frames. Main thread only.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : ptr_(target) { // NOLINT(google-explicit-constructor): a pointer converts naturally
        if (target) {
            life_ = static_cast<const Trackable*>(target)->life_;
        }
    }
    Weak(T& target) : Weak(&target) {} // NOLINT(google-explicit-constructor)
    template <typename U>
    requires std::convertible_to<U*, T*> Weak(const Weak<U>& other)
        : ptr_(other.ptr_), life_(other.life_) {} // NOLINT(google-explicit-constructor)

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    bool expired() const { return get() == nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Same target (two empty or gone references compare equal).
    friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }

private:
    template <typename U>
    friend class Weak;
    T* ptr_ = nullptr;
    std::shared_ptr<detail::LifeFlag> life_;
};

} // namespace engine
