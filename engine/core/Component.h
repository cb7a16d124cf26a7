#pragma once
// Behaviour attached to a scene object. Hooks, in the order the scene calls them:
//   Awake       once, when the object is first active in hierarchy with this component on it
//   OnEnable    each time the component becomes enabled on an object active in hierarchy
//   Start       once, before the component's first FixedUpdate or Update
//   FixedUpdate each fixed step (0.02 s), before physics
//   Update      each frame; a component created during a frame is first updated the next one
//   LateUpdate  each frame, after every Update and the timed tasks
//   OnDisable   when it stops being enabled and active (also just before destruction)
//   OnDestroy   once, at the end of the frame it was destroyed in, if Awake ran
// Trigger, collision and application hooks are called by the physics and the platform.
// A disabled component gets no per-frame hooks; its tasks keep running until its object
// is deactivated or destroyed.
// The scene calls a per-frame hook only on classes that override it: the base hook, run once,
// takes the component out of that hook's pass for good.
// A class that systems iterate each frame lists itself (ListAs<T>() in its constructor): the
// scene then keeps its enabled instances in Scene::Enabled<T>(), with no walk of the scene.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// A number per listed component type, counted from 0 in the order the types are first asked for.
int NextComponentListId();
template <class T>
int ComponentListId() {
    static const int id = NextComponentListId();
    return id;
}

class Component : public Tracked {
public:
    Component() = default;
    // A copy (a template's clone) keeps the fields and the enabled flag, nothing of the scene.
    Component(const Component& other)
        : Tracked(other), enabled_(other.enabled_), listings_(Unlisted(other.listings_)) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    // The demangled class name, as `dump` shows it.
    std::string TypeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    // Start has run: it runs at the frame after the component first becomes live.
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Starts a task now: it runs until its first wait. Refused (logged) on an inactive object.
    TaskHandle StartTask(Task task, std::string name = {});
    // Starts the task defined under `name`.
    TaskHandle StartTask(const std::string& name);
    // Registers how to start a task by name.
    void DefineTask(std::string name, std::function<Task()> factory);
    void StopTask(TaskHandle handle) { handle.Stop(); }
    void StopTask(std::string_view name) { tasks_.Stop(name); }
    void StopAllTasks() { tasks_.StopAll(); }
    bool IsTaskRunning(std::string_view name) const { return tasks_.IsRunning(name); }

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // While enabled on an active object, this component is in the scene's list of `T`.
    template <class T>
    void ListAs() {
        listings_.push_back({ComponentListId<T>(), 0});
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // A place in one of the scene's lists: which list, and where in it while listed.
    struct Listing {
        int list;
        std::size_t index;
    };
    static std::vector<Listing> Unlisted(std::vector<Listing> listings);
    // The per-frame hooks, each with its pass in the scene.
    enum FrameHook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kFrameHooks };
    static constexpr std::size_t kNotInPass = static_cast<std::size_t>(-1);
    void MarkBaseHook(FrameHook hook) { baseHooks_ |= 1u << hook; }
    bool RanBaseHook(FrameHook hook) const { return (baseHooks_ >> hook) & 1u; }

    // Becoming live or not: the scene's lists follow.
    void SetLive(bool live);
    void Activate();
    void Deactivate();
    void RunStart();

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    std::size_t sceneIndex_ = 0;
    unsigned baseHooks_ = 0;
    std::array<std::size_t, kFrameHooks> passIndex_{};
    std::size_t taskIndex_ = kNotInPass;  // in the scene's task pass, once it has started one
    std::vector<Listing> listings_;
    TaskList tasks_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
