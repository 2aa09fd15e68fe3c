#pragma once

#include <memory>

namespace engine {

// A non-owning handle to something the scene owns. It reads empty once the target has been
// destroyed (at the end of the frame in which Destroy was called), so game code can keep
// references to other objects without ever dangling.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::weak_ptr<T> target)
        : target_(std::move(target)), pointer_(target_.lock().get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.weak()), pointer_(other.get()) {}

    // Raw pointer for immediate use; do not store it past the current call. Scenes live on one
    // thread, so this needs no lock of the weak pointer (two atomic counts a call on every hot
    // path), only a look at whether the target is gone.
    T* get() const { return target_.expired() ? nullptr : pointer_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool expired() const { return target_.expired(); }
    void reset() {
        target_.reset();
        pointer_ = nullptr;
    }

    const std::weak_ptr<T>& weak() const { return target_; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return !target_.owner_before(other.weak()) && !other.weak().owner_before(target_) &&
               get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

  private:
    std::weak_ptr<T> target_;
    T* pointer_ = nullptr;
};

}  // namespace engine
