/*
 * Owns the object tree and drives it frame by frame. Frame sets the order: starts, fixed steps,
 * updates, tasks, late updates, tweens, presenting, then the sweep. Components sit in components_
 * and in a pass list per frame hook, and remember their index in each; removal puts null in the
 * slot and the lists are closed up later, so loops by index survive hooks that add or destroy.
 * Destroy just queues its target, while SweepDestroyed runs the last hooks and frees it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}
// Fixed steps one frame may run: a long stall slows the game down instead of spiralling.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Scene::Scene() : root_(new GameObject(*this, "")), previous_(CurrentScene()) {
    // The scene made last is the current one; the destructor hands the place back to previous_.
    CurrentScene() = this;
}

Scene::~Scene() {
    for (GameObject* root : Roots()) Destroy(root);
    // Sweeps before systems_ is cleared, so the systems still exist while OnDisable and OnDestroy
    // hooks run.
    SweepDestroyed();
    systems_.clear();
    if (CurrentScene() == this) CurrentScene() = previous_;
}

Scene* Scene::Current() {
    return CurrentScene();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject* owner = parent ? parent : root_.get();
    owner->children_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject* object = owner->children_.back().get();
    object->parent_ = owner;
    return object;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject* copy = CloneTree(original, parent);
    // Activation comes once the whole copy exists, so hooks find its components and children in
    // place. For an original switched off this call changes nothing, and the copy stays asleep.
    copy->SetActive(original.activeSelf_);
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent, Vec3 position,
                               Quat rotation) {
    GameObject* copy = CloneTree(original, parent);
    // The pose is set before SetActive so that the first hooks see it.
    copy->transform_.SetPositionAndRotation(position, rotation);
    copy->SetActive(original.activeSelf_);
    return copy;
}

GameObject* Scene::CloneTree(const GameObject& from, GameObject* parent) {
    GameObject* copy = CreateObject(from.name_, parent);
    copy->activeSelf_ = false;  // wakes nothing until the whole tree is built
    copy->tag_ = from.tag_;
    copy->layer_ = from.layer_;
    copy->transform_.SetLocalPosition(from.transform_.LocalPosition());
    copy->transform_.SetLocalRotation(from.transform_.LocalRotation());
    copy->transform_.SetLocalScale(from.transform_.LocalScale());
    for (const auto& c : from.components_) {
        if (!c->cloner_) {
            Log::Error("cannot clone ", c->TypeName(), " of ", from.Path(), ": not copyable");
            continue;
        }
        auto component = c->cloner_(*c);
        // The copy did not pass through AddComponent, which fills cloner_, so it is handed on
        // here; without it the copy could not be cloned in turn.
        component->cloner_ = c->cloner_;
        copy->Attach(std::move(component));
    }
    // The flag is set directly and runs no hook, as the topmost copy is still inactive. That one
    // is left off for Instantiate to switch.
    for (const auto& child : from.children_)
        CloneTree(*child, copy)->activeSelf_ = child->activeSelf_;
    return copy;
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroying_) return;
    if (delaySeconds > 0.f) {
        // The object is not marked yet and can still be destroyed earlier; SweepDestroyed reads
        // the entry when it falls due.
        delayed_.emplace_back(object, Time::Now() + delaySeconds);
        return;
    }
    object->destroying_ = true;
    pendingObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    pendingComponents_.emplace_back(component);
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    // An object with a parent is ignored: UnloadObjects looks at roots alone.
    if (object && !object->Parent()) persistent_.emplace_back(object);
}

void Scene::UnloadObjects() {
    std::erase_if(persistent_, [](const Ref<GameObject>& r) { return !r; });
    for (GameObject* root : Roots()) {
        const bool kept = std::any_of(persistent_.begin(), persistent_.end(),
                                      [root](const Ref<GameObject>& r) { return r == root; });
        if (!kept) Destroy(root);
    }
}

std::vector<GameObject*> Scene::Roots() const {
    return root_->Children();
}

GameObject* Scene::Find(std::string_view path) const {
    return root_->Find(path);
}

int Scene::ObjectCount() const {
    int count = 0;
    std::vector<const GameObject*> stack{root_.get()};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        count += static_cast<int>(o->children_.size());
        for (const auto& c : o->children_) stack.push_back(c.get());
    }
    return count;
}

void Scene::Register(Component* component) {
    component->sceneIndex_ = components_.size();
    components_.push_back(component);
    for (std::size_t hook = 0; hook < passes_.size(); ++hook) {
        component->passIndex_[hook] = passes_[hook].items.size();
        passes_[hook].items.push_back(component);
    }
}

void Scene::Unregister(Component* component) {
    // Slots are emptied, not erased, because a pass may be walking these lists by index.
    components_[component->sceneIndex_] = nullptr;
    hasHoles_ = true;
    if (component->taskIndex_ != Component::kNotInPass) {
        tasked_.items[component->taskIndex_] = nullptr;
        tasked_.holes = true;
    }
    for (std::size_t hook = 0; hook < passes_.size(); ++hook) {
        if (component->passIndex_[hook] == Component::kNotInPass) continue;
        passes_[hook].items[component->passIndex_[hook]] = nullptr;
        passes_[hook].holes = true;
    }
}

void Scene::Enlist(Component* component) {
    for (Component::Listing& listing : component->listings_) {
        if (listing.list >= static_cast<int>(lists_.size())) lists_.resize(listing.list + 1);
        ComponentList& list = lists_[listing.list];
        listing.index = list.items.size();
        list.items.push_back(component);
    }
}

void Scene::Delist(Component* component) {
    for (const Component::Listing& listing : component->listings_) {
        ComponentList& list = lists_[listing.list];
        list.items[listing.index] = nullptr;
        list.holes = true;
    }
}

const std::vector<Component*>& Scene::Listed(int id) const {
    static const std::vector<Component*> kNone;
    if (id >= static_cast<int>(lists_.size())) return kNone;
    ComponentList& list = lists_[id];
    // Holes are closed here, on the next read, and the stored indices are renewed so that Delist
    // still hits the right slot. The result is the live list: a Delist puts null in it, and an
    // Enlist can move its storage.
    if (list.holes) {
        std::erase(list.items, nullptr);
        for (std::size_t i = 0; i < list.items.size(); ++i)
            for (Component::Listing& listing : list.items[i]->listings_)
                if (listing.list == id) listing.index = i;
        list.holes = false;
    }
    return list.items;
}

void Scene::QueueStart(Component* component) {
    pendingStart_.emplace_back(component);
}

void Scene::RunStarts() {
    while (!pendingStart_.empty()) {
        // Taken out as a batch because a start may queue more; those run in the next round of this
        // same call.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& c : batch)
            if (c) c->RunStart();
    }
}

template <class Hook>
void Scene::ForEachLive(Component::FrameHook which, Hook hook) {
    ComponentList& pass = passes_[which];
    // Components added during the pass have not started and wait for the next frame.
    const std::size_t count = pass.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pass.items[i];
        if (!c || !c->live_ || !c->started_) continue;
        hook(*c);
        // Read again: a component destroyed by its own hook has left the pass.
        if (pass.items[i] == c && c->RanBaseHook(which)) {
            // A component for which RanBaseHook is true leaves the pass. kNotInPass tells
            // Unregister that there is no slot to clear.
            pass.items[i] = nullptr;
            c->passIndex_[which] = Component::kNotInPass;
            pass.holes = true;
        }
    }
    if (!pass.holes) return;
    std::erase(pass.items, nullptr);
    for (std::size_t i = 0; i < pass.items.size(); ++i) pass.items[i]->passIndex_[which] = i;
    pass.holes = false;
}

void Scene::RunFixedSteps() {
    fixedAccumulator_ += Time::DeltaTime();
    int steps = 0;
    // Runs the steps that fit and carries the rest over: if a step were 0.02 s, a 0.05 s frame
    // would run two and keep 0.01 s. The small margin stops rounding from putting off a step that
    // is due.
    while (fixedAccumulator_ + 1e-6f >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        ForEachLive(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
        for (auto& [type, system] : systems_) system->FixedStep(Time::kFixedDeltaTime);
        // Lets components made during this step take part in the next one, as ForEachLive skips
        // those not started.
        RunStarts();
    }
    // Drops the backlog at the limit, so the next frame does not begin behind.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.f;
}

// Joins at the end; the next pass sorts it into the order of components_. A component
// listed during a pass is stepped from the next one: its tasks have just run and wait.
void Scene::ListTasks(Component* component) {
    std::vector<Component*>& items = tasked_.items;
    const Component* last = items.empty() ? nullptr : items.back();
    if (last && last->sceneIndex_ > component->sceneIndex_) taskedUnsorted_ = true;
    component->taskIndex_ = items.size();
    items.push_back(component);
}

void Scene::StepTasks() {
    std::vector<Component*>& items = tasked_.items;
    if (tasked_.holes || taskedUnsorted_) {
        // Nulls go first, as the sort reads sceneIndex_ through the pointers.
        std::erase(items, nullptr);
        // Holes left in components_ until the sweep keep the indices of the others in order.
        if (taskedUnsorted_)
            std::sort(items.begin(), items.end(), [](const Component* a, const Component* b) {
                return a->sceneIndex_ < b->sceneIndex_;
            });
        for (std::size_t i = 0; i < items.size(); ++i) items[i]->taskIndex_ = i;
        tasked_.holes = taskedUnsorted_ = false;
    }
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (c && !c->tasks_.Empty()) c->tasks_.Step();
    }
}

void Scene::Frame(float unscaledSeconds) {
    // Comes first, because the fixed steps, updates and tweens below read this frame's times.
    Time::BeginFrame(unscaledSeconds);
    for (auto& [type, system] : systems_) system->Input();
    RunStarts();
    RunFixedSteps();
    RunStarts();
    ForEachLive(Component::kUpdateHook, [](Component& c) { c.Update(); });
    for (auto& [type, system] : systems_) system->Update(Time::DeltaTime());
    StepTasks();
    ForEachLive(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
    tweens_.Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
    for (auto& [type, system] : systems_) system->Present();
    // Last, so that objects destroyed during the frame stay usable until its end.
    SweepDestroyed();
}

template <class F>
void Scene::ForEachComponent(F f) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]) f(*c);
}

void Scene::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component& c) {
        if (c.awoken_) c.OnApplicationPause(paused);
    });
}

void Scene::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component& c) {
        if (c.awoken_) c.OnApplicationFocus(focused);
    });
}

void Scene::SendApplicationQuit() {
    ForEachComponent([](Component& c) {
        if (c.awoken_) c.OnApplicationQuit();
    });
}

void Scene::DestroyNow(Component* component) {
    if (component->live_) {
        // The live state is cleared before OnDisable runs, and OnDestroy goes to awoken components
        // alone. The erase at the end frees the component, so nothing may use it afterwards.
        component->SetLive(false);
        component->OnDisable();
    }
    component->tasks_.StopAll();
    if (component->awoken_) component->OnDestroy();
    GameObject* owner = component->owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

template <class F>
void Scene::VisitTree(GameObject& object, F f) {
    // Sizes are read again on each turn, so what a hook adds is visited too.
    for (std::size_t i = 0; i < object.components_.size(); ++i) f(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) VisitTree(*object.children_[i], f);
}

void Scene::DestroyNow(GameObject* object) {
    if (object->ActiveInHierarchy()) {
        object->activeSelf_ = false;  // read by the walk below: the whole tree is going down
        object->PropagateActive(false);
    }
    VisitTree(*object, [](Component& c) {
        c.tasks_.StopAll();
        // A later Destroy of this component, say from another OnDestroy in the tree, then returns
        // at once.
        c.destroyed_ = true;
        if (c.awoken_) c.OnDestroy();
    });
    tweens_.KillAll(object);
    auto& siblings = object->parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [object](const auto& c) { return c.get() == object; });
    // Frees the object with its whole subtree, so the hooks and the tween clean-up have to come
    // before it.
    if (it != siblings.end()) siblings.erase(it);
}

void Scene::SweepDestroyed() {
    const float now = Time::Now();
    // Due entries become ordinary pending ones; objects that died earlier read as null and are
    // dropped below.
    for (auto& [object, when] : delayed_)
        if (object && when <= now) Destroy(object.Get());
    std::erase_if(delayed_, [now](const auto& d) { return !d.first || d.second <= now; });

    // Repeats because OnDisable and OnDestroy hooks may destroy more. The null tests matter when a
    // parent and its child are both queued: freeing the parent frees the child.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : components)
            if (c) DestroyNow(c.Get());
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& o : objects)
            if (o) DestroyNow(o.Get());
    }
    // Indices are renewed once the hooks are done; StepTasks sorts by sceneIndex_, and Unregister
    // uses it as the slot.
    if (hasHoles_) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
        hasHoles_ = false;
    }
}

}  // namespace engine
