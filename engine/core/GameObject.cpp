/*
 * Keeps the tree of scene objects and tells components when they become active or inactive. Each
 * object owns its children and components, while parent_ is a plain pointer back up; top-level
 * objects hang from a nameless root held by the scene, which Parent hides. An object counts as
 * active when its own flag and those of its ancestors are set, so SetActive and SetParent both
 * work out that state and send real changes down through PropagateActive.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer ", layer, " of ", name_, " is outside 0..31; kept ", layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the flag is just stored: the effective state stays false, and
    // PropagateActive reads the flag when the parent comes back.
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive) PropagateActive(active);
}

void GameObject::PropagateActive(bool active) {
    // Hooks may add components or children: walk by index and re-read sizes.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (active)
            c->Activate();
        else
            c->Deactivate();
        if (ActiveInHierarchy() != active) return;  // a hook switched it back: that call took over
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child switched off by its own flag is inactive either way, so its subtree is skipped.
        if (children_[i]->activeSelf_) children_[i]->PropagateActive(active);
        if (ActiveInHierarchy() != active) return;
    }
}

GameObject* GameObject::Parent() const {
    return parent_ && parent_->parent_ ? parent_ : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    GameObject* target = parent ? parent : scene_->root_.get();
    // Refuses a move under itself or a descendant, which would cut the subtree loose as a cycle.
    if (target == parent_ || target == this || target->IsChildOf(*this)) return;
    const Vec3 position = transform_.Position();
    const Quat rotation = transform_.Rotation();
    const Vec3 scale = transform_.LossyScale();
    const bool wasActive = ActiveInHierarchy();

    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Held in self across the erase; otherwise erasing the slot would destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = target;
    target->children_.push_back(std::move(self));
    transform_.Touch();

    if (keepWorldPose) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const Vec3 parentScale = target->parent_ ? target->transform_.LossyScale() : Vec3(1.f);
        // Undoes the parent's scale: world scale 2 under a parent of 4 gives local 0.5. The floor
        // keeps a zero parent scale from dividing by zero.
        transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)));
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = index < 0 || index > last ? last : index;
    const int current = SiblingIndex();
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index counts places after the removal: in a, b, c, d, moving a to 2 gives b, c, a, d.
    siblings.insert(siblings.begin() + target, std::move(self));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    // Names may hold '/' themselves ("[Orvik/Saves.Helper]"): a whole name matches first.
    for (const auto& child : children_)
        if (child->name_ == path) return child.get();
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Goes on to the next child of the same name when the rest of the path is missing below this
    // one, so Body/Head is found even if just the second Body has a Head.
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    const GameObject* parent = Parent();
    return parent ? parent->Path() + "/" + name_ : name_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner, storage and registration are in place before Activate runs. In an inactive tree,
    // activation waits for PropagateActive.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(raw);
    if (ActiveInHierarchy()) raw->Activate();
}

}  // namespace engine
