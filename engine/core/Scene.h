#pragma once
// The scene: owns every object, runs the frame, sweeps destroyed objects at its end.
// Frame order: input -> fixed steps (components, then physics) -> Update -> systems ->
// timed tasks -> LateUpdate -> tweens -> presentation (audio, render) -> destruction.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

// An engine service ticked by the scene at fixed points of the frame (physics, navigation,
// audio, renderer). Systems live as long as the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Before the fixed steps: read devices.
    virtual void Input() {}
    // Each fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*seconds*/) {}
    // Each frame, after the components' Update and before the timed tasks.
    virtual void Update(float /*seconds*/) {}
    // Each frame, after tweens: play sound, draw.
    virtual void Present() {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being run: the most recently made one still alive.
    static Scene* Current();

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Clones a template tree (its components must be copyable); Awake runs once it is whole.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, GameObject* parent, Vec3 position,
                            Quat rotation);
    // Destroys at the end of this frame, or `delaySeconds` of scaled time later.
    void Destroy(GameObject* object, float delaySeconds = 0.f);
    void Destroy(Component* component);
    // Keeps a root object alive through UnloadObjects.
    void DontDestroyOnLoad(GameObject* object);
    // A scene change: destroys every root object not kept alive, at the end of this frame.
    void UnloadObjects();

    std::vector<GameObject*> Roots() const;
    // A root object, or a descendant by path ("Canvas/Menu/Play").
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // In hierarchy order: roots in order, each depth-first. Walks the whole scene: systems
    // that look every frame use Enabled<T>() instead.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The enabled components on active objects of a type that lists itself
    // (Component::ListAs<T>), in the order they were enabled; no walk of the scene.
    template <class T>
    std::vector<T*> Enabled() const;
    int ObjectCount() const;

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // Runs one frame of `unscaledSeconds`.
    void Frame(float unscaledSeconds);
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    Tweens& GetTweens() { return tweens_; }

private:
    friend class GameObject;
    friend class Component;

    struct ComponentList {
        std::vector<Component*> items;  // null where one left, until the next read
        bool holes = false;
    };

    void Register(Component* component);
    void Unregister(Component* component);
    void Enlist(Component* component);
    void Delist(Component* component);
    const std::vector<Component*>& Listed(int id) const;
    void QueueStart(Component* component);
    void RunStarts();
    void RunFixedSteps();
    template <class Hook>
    void ForEachLive(Component::FrameHook which, Hook hook);
    void ListTasks(Component* component);
    void StepTasks();
    void SweepDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    GameObject* CloneTree(const GameObject& from, GameObject* parent);
    template <class F>
    void ForEachComponent(F f);
    template <class F>
    static void VisitTree(GameObject& object, F f);

    mutable std::vector<ComponentList> lists_;
    std::unique_ptr<GameObject> root_;
    std::vector<Component*> components_;
    // Per frame hook, in the order of components_: those that may override it.
    std::array<ComponentList, Component::kFrameHooks> passes_;
    // The components that have started a task, in the order of components_ once sorted: the
    // task pass visits these instead of every component.
    ComponentList tasked_;
    bool taskedUnsorted_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<std::pair<Ref<GameObject>, float>> delayed_;
    std::vector<Ref<GameObject>> persistent_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    Tweens tweens_;
    float fixedAccumulator_ = 0.f;
    bool hasHoles_ = false;
    Scene* previous_ = nullptr;
};

// Shorthands for the current scene.
inline void Destroy(GameObject* object, float delaySeconds = 0.f) {
    if (object) object->GetScene().Destroy(object, delaySeconds);
}
inline void Destroy(Component* component) {
    if (component) component->GetScene().Destroy(component);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : root_->children_)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : root_->children_) root->CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
std::vector<T*> Scene::Enabled() const {
    const std::vector<Component*>& listed = Listed(ComponentListId<T>());
    std::vector<T*> out;
    out.reserve(listed.size());
    for (Component* c : listed) out.push_back(static_cast<T*>(c));
    return out;
}

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <class T>
T* Scene::GetSystem() const {
    for (const auto& [type, system] : systems_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
}

}  // namespace engine
