/*
 * Moves a component through its life: Activate and Deactivate follow its object, SetEnabled
 * follows its own flag, and both meet in SetLive, which keeps the scene's lists in step. A
 * component is live only while enabled on an active object. Start is queued when it goes live and
 * runs at most once.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

int NextComponentListId() {
    static int next = 0;
    return next++;
}

Component::~Component() {
    if (!owner_) return;
    if (live_) owner_->scene_->Delist(this);
    owner_->scene_->Unregister(this);
}

std::vector<Component::Listing> Component::Unlisted(std::vector<Listing> listings) {
    for (Listing& l : listings) l.index = 0;
    return listings;
}

void Component::SetLive(bool live) {
    live_ = live;
    if (listings_.empty()) return;
    if (live)
        owner_->scene_->Enlist(this);
    else
        owner_->scene_->Delist(this);
}

// The base hooks only leave a mark that the class has no override. An override must not call its
// base, or it would be marked as well.
void Component::FixedUpdate() {
    MarkBaseHook(kFixedUpdateHook);
}
void Component::Update() {
    MarkBaseHook(kUpdateHook);
}
void Component::LateUpdate() {
    MarkBaseHook(kLateUpdateHook);
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
Scene& Component::GetScene() const {
    return owner_->GetScene();
}

std::string Component::TypeName() const {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(*this).name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; Activate reads it later.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyed_) return;
    if (enabled) {
        SetLive(true);
        OnEnable();
        if (!started_) owner_->scene_->QueueStart(this);
    } else {
        SetLive(false);
        OnDisable();
    }
}

void Component::Activate() {
    if (destroyed_) return;
    if (!awoken_) {
        // Set before the call, so that an activation from within Awake does not run it twice.
        awoken_ = true;
        Awake();
    }
    // Checked after Awake, which may have disabled the component or already made it live.
    if (enabled_ && !live_ && owner_->ActiveInHierarchy()) {
        SetLive(true);
        OnEnable();
        if (!started_) owner_->scene_->QueueStart(this);
    }
}

void Component::Deactivate() {
    // Tasks outlive disabling, so they are stopped here even when the component is not live.
    tasks_.StopAll();
    if (live_) {
        SetLive(false);
        OnDisable();
    }
}

void Component::RunStart() {
    // A component disabled while waiting in the queue keeps started_ false, and is queued again
    // when next enabled.
    if (started_ || !live_) return;
    started_ = true;
    Start();
}

TaskHandle Component::StartTask(Task task, std::string name) {
    if (!owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("task ", name.empty() ? "(unnamed)" : name,
                     " not started: ", owner_ ? owner_->Path() : "a detached component",
                     " is inactive");
        return {};
    }
    // Joins the scene's task pass once, with the first task it starts.
    if (taskIndex_ == kNotInPass) owner_->scene_->ListTasks(this);
    return tasks_.Start(std::move(task), std::move(name));
}

TaskHandle Component::StartTask(const std::string& name) {
    auto factory = tasks_.Factory(name);
    if (!factory) {
        Log::Warning("no task named ", name, " on ", owner_ ? owner_->Path() : "?");
        return {};
    }
    return StartTask(factory(), name);
}

void Component::DefineTask(std::string name, std::function<Task()> factory) {
    tasks_.Define(std::move(name), std::move(factory));
}

}  // namespace engine
