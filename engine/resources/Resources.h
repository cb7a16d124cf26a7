#pragma once
// Templates and assets by exact, case-sensitive path ("Prefabs/Players/Nextbot",
// "Maps/Map_BigCity"). A template is made by a C++ builder registered for its path, or from
// a data file "<content root>/<path>.json" by the loader registered for its folder. Each
// template is built once per scene, on first use, under an inactive holder object that
// survives scene changes, so its components never wake; instances are its clones.
// A missing template or asset logs "Resource not found: <path>" and yields nothing.
// Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Resources {
public:
    // Fills the template's root object (named after the path's last part).
    using Builder = std::function<void(GameObject& root)>;
    // Fills the root from the data file's text; false, after logging what is wrong, when the
    // file cannot be used (a second line then names the file, and the template yields nothing).
    using Loader = std::function<bool(GameObject& root, const std::string& text)>;

    static void RegisterTemplate(std::string path, Builder build);
    // Handles data files whose path starts with `folderPrefix` ("Maps/"); the longest
    // matching prefix wins, and a registered template wins over a data file.
    static void RegisterLoader(std::string folderPrefix, Loader load);
    // The folder of built content (data files and text assets).
    static void SetContentRoot(std::string folder);
    static const std::string& ContentRoot();

    // The template in the current scene; null when there is none.
    static GameObject* Load(const std::string& path);
    // A clone with the template's local pose under `parent` (null: a root object).
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // A clone under `parent` at a world position and rotation.
    static GameObject* Instantiate(const std::string& path, GameObject* parent, Vec3 position,
                                   Quat rotation);
    // Templates and loadable data files under `folder` ("Maps"), subfolders included.
    static int Count(const std::string& folder);
    // The text asset "<content root>/<name>.json", else "<name>.txt"; nullopt when neither.
    static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace engine
