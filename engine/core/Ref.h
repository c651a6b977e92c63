#pragma once
// Ref<T>: a non-owning handle to a scene object or component. It reads as empty once its target is
// destroyed, and dereferencing an empty handle throws EmptyReference (never touches freed memory).
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace ink {

struct Lifetime
{
    bool alive = true;
};

// Base of everything a Ref can point at. A copy is a new identity with its own lifetime.
class Trackable
{
  public:
    Trackable() : lifetime_(std::make_shared<Lifetime>()) {}
    Trackable(const Trackable&) : lifetime_(std::make_shared<Lifetime>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { lifetime_->alive = false; }
    const std::shared_ptr<Lifetime>& GetLifetime() const { return lifetime_; }
    bool IsAlive() const { return lifetime_->alive; }

  protected:
    void MarkDead() { lifetime_->alive = false; }

  private:
    std::shared_ptr<Lifetime> lifetime_;
};

class EmptyReference : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// While a template is being copied, every Ref copied into the new tree is recorded here so that it
// can be pointed at the copy of its target afterwards.
class CloneContext
{
  public:
    using FixFn = void (*)(void* ref, const std::unordered_map<const Trackable*, Trackable*>& map);
    static CloneContext* Active();
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;
    void Track(void* ref, FixFn fix) { refs_[ref] = fix; }
    void Untrack(void* ref) { refs_.erase(ref); }
    void MapTarget(const Trackable* from, Trackable* to) { targets_[from] = to; }
    // Points the recorded refs into the copy; ends the context's recording.
    void Resolve();

  private:
    std::unordered_map<void*, FixFn> refs_;
    std::unordered_map<const Trackable*, Trackable*> targets_;
    CloneContext* previous_;
};

template <class T>
class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    {
        Assign(other.get());
        Track();
    }
    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { Track(); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(std::move(other.life_)) { Track(); }
    Ref& operator=(const Ref& other)
    {
        ptr_ = other.ptr_;
        life_ = other.life_;
        Track();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        ptr_ = other.ptr_;
        life_ = std::move(other.life_);
        Track();
        return *this;
    }
    Ref& operator=(T* target)
    {
        Assign(target);
        return *this;
    }
    ~Ref()
    {
        if (auto* ctx = CloneContext::Active()) ctx->Untrack(this);
    }

    // The target, or nullptr when empty or destroyed.
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset()
    {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    void Assign(T* target)
    {
        ptr_ = target;
        life_ = target ? static_cast<const Trackable*>(target)->GetLifetime() : nullptr;
    }
    T* Checked() const
    {
        T* p = get();
        if (!p) throw EmptyReference(std::string("empty reference to ") + typeid(T).name());
        return p;
    }
    void Track()
    {
        if (auto* ctx = CloneContext::Active()) ctx->Track(this, &Ref::Fix);
    }
    static void Fix(void* self, const std::unordered_map<const Trackable*, Trackable*>& map)
    {
        auto* ref = static_cast<Ref*>(self);
        if (!ref->ptr_) return;
        auto it = map.find(static_cast<const Trackable*>(ref->ptr_));
        if (it == map.end()) return;
        ref->Assign(dynamic_cast<T*>(it->second));
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace ink
