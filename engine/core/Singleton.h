#pragma once
// One scene-wide instance of a component, reached through T::Instance(). The component
// registers itself when it is made; when asked with no live instance registered, Instance()
// searches the scene for the component of that type and registers it.
#include "engine/core/Scene.h"

namespace engine {

template <class T>
class Singleton : public Component {
public:
    // The live instance, or null when the scene has none.
    static T* Instance() {
        if (!instance_) {
            Scene* scene = Scene::Current();
            T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
            instance_ = found;
        }
        return static_cast<T*>(instance_.Get());
    }

protected:
    Singleton() { instance_ = this; }
    Singleton(const Singleton& other) : Component(other) { instance_ = this; }

private:
    // Held as the base: the derived part is not yet built when the base registers.
    static inline Ref<Singleton> instance_;
};

}  // namespace engine
