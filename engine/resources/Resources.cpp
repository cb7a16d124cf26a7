/*
 * Turns a path into an inactive template object and clones it on request. Load looks among the
 * templates already built, then Build tries a registered builder and after it a data file with a
 * matching loader; Instantiate clones what Load returns. One registry is shared by all of this:
 * builders, loaders and the content root outlast scenes, while the holder and built templates are
 * replaced when the current scene changes. Registering needs no scene, but loading does.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Registry {
    std::map<std::string, Resources::Builder, std::less<>> builders;
    std::vector<std::pair<std::string, Resources::Loader>> loaders;
    std::string contentRoot = ".";
    Ref<GameObject> holder;
    std::map<std::string, Ref<GameObject>, std::less<>> built;
};

Registry& State() {
    // Made on the first call, so registrations from static initialisers work whatever order those
    // run in.
    static Registry registry;
    return registry;
}

std::string WithoutTrailingSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

const Resources::Loader* LoaderFor(std::string_view path) {
    const Resources::Loader* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, loader] : State().loaders) {
        // With "Maps/" and "Maps/Big/" registered, "Maps/Big/A" goes to the second, 9 characters
        // against 5. The >= matters for an empty prefix: its length 0 would never beat the
        // starting 0, and a catch-all loader would be ignored.
        if (path.starts_with(prefix) && prefix.size() >= bestLength) {
            best = &loader;
            bestLength = prefix.size();
        }
    }
    return best;
}

// Compares the name against the folder's listing, so the look-up stays case-sensitive even
// on file systems that are not.
bool ExactFileExists(const fs::path& file) {
    // Given an error code, a missing folder yields an empty range instead of an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error))
        if (entry.path().filename() == file.filename()) return entry.is_regular_file(error);
    return false;
}

fs::path DataFile(const std::string& path) {
    return fs::path(State().contentRoot) / (path + ".json");
}

// The holder lives in the current scene; a new scene starts with no templates built.
GameObject* Holder(Scene& scene) {
    Registry& state = State();
    if (state.holder && &state.holder->GetScene() == &scene) return state.holder.Get();
    // The cached templates belong to the previous holder and must not be served in this scene.
    state.built.clear();
    GameObject* holder = scene.CreateObject("[Resources]");
    holder->SetActive(false);
    scene.DontDestroyOnLoad(holder);
    state.holder = holder;
    return holder;
}

std::string LastPart(const std::string& path) {
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

GameObject* BuildFromFile(Scene& scene, const std::string& path, const Resources::Loader& loader) {
    const fs::path file = DataFile(path);
    const std::optional<std::string> text = Files::ReadText(file.string());
    if (!text) return nullptr;
    GameObject* root = scene.CreateObject(LastPart(path), Holder(scene));
    if (loader(*root, *text)) return root;
    Log::Error("cannot load ", path, " from ", file.string());
    // Removes the partly filled root. Load caches only successes, so the next request reads the
    // file again.
    scene.Destroy(root);
    return nullptr;
}

GameObject* Build(Scene& scene, const std::string& path) {
    Registry& state = State();
    // Inserting into a map keeps its iterators valid, so a builder may register templates for
    // other paths while it runs.
    if (const auto it = state.builders.find(path); it != state.builders.end()) {
        GameObject* root = scene.CreateObject(LastPart(path), Holder(scene));
        it->second(*root);
        return root;
    }
    const Resources::Loader* loader = LoaderFor(path);
    if (loader && ExactFileExists(DataFile(path))) return BuildFromFile(scene, path, *loader);
    Log::Error("Resource not found: ", path);
    return nullptr;
}

}  // namespace

void Resources::RegisterTemplate(std::string path, Builder build) {
    // A later registration replaces the builder, but a template already built in the current scene
    // stays as it is.
    State().builders.insert_or_assign(std::move(path), std::move(build));
}

void Resources::RegisterLoader(std::string folderPrefix, Loader load) {
    auto& loaders = State().loaders;
    const auto same = std::find_if(loaders.begin(), loaders.end(),
                                   [&](const auto& l) { return l.first == folderPrefix; });
    // Replacing keeps each prefix unique, so two equally long matches cannot compete in LoaderFor.
    if (same != loaders.end())
        same->second = std::move(load);
    else
        loaders.emplace_back(std::move(folderPrefix), std::move(load));
}

void Resources::SetContentRoot(std::string folder) {
    State().contentRoot = std::move(folder);
}

const std::string& Resources::ContentRoot() {
    return State().contentRoot;
}

GameObject* Resources::Load(const std::string& path) {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("cannot load ", path, ": there is no scene");
        return nullptr;
    }
    // Comes before the look-up because it clears the cache when the scene has changed.
    Holder(*scene);
    Registry& state = State();
    // An entry whose Ref has gone empty counts as missing, and the template is built anew.
    if (const auto it = state.built.find(path); it != state.built.end() && it->second)
        return it->second.Get();
    GameObject* root = Build(*scene, path);
    if (root) state.built.insert_or_assign(path, Ref<GameObject>(root));
    return root;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    const GameObject* original = Load(path);
    return original ? original->GetScene().Instantiate(*original, parent) : nullptr;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent, Vec3 position,
                                   Quat rotation) {
    const GameObject* original = Load(path);
    return original ? original->GetScene().Instantiate(*original, parent, position, rotation)
                    : nullptr;
}

int Resources::Count(const std::string& folder) {
    // The slash keeps "Maps" from also counting "MapsOld/A".
    const std::string prefix = WithoutTrailingSlash(folder) + "/";
    // A set, so a path with both a builder and a data file counts once.
    std::set<std::string> names;
    for (const auto& [path, builder] : State().builders)
        if (path.starts_with(prefix)) names.insert(path);
    const fs::path root(State().contentRoot);
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root / prefix, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".json") continue;
        // Back to the form Load takes: "Maps/Map_BigCity.json" under the root becomes
        // "Maps/Map_BigCity".
        std::string path = fs::relative(entry.path(), root, error).replace_extension().string();
        if (LoaderFor(path)) names.insert(std::move(path));
    }
    return static_cast<int>(names.size());
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    for (const char* extension : {".json", ".txt"}) {
        const fs::path file = fs::path(State().contentRoot) / (name + extension);
        // The first file found decides: if the .json exists, its read result is returned even when
        // empty, and .txt is not tried.
        if (ExactFileExists(file)) return Files::ReadText(file.string());
    }
    Log::Error("Resource not found: ", name);
    return std::nullopt;
}

}  // namespace engine
