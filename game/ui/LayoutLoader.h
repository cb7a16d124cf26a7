#pragma once
// Builds window layouts ("UI/<Name>", data files under the content folder's UI/) into
// widget trees: rectangles (anchors, pivot, position, size, or stretched with margins),
// images, texts, buttons, toggles, sliders, scroll views, grids, rows and columns,
// settings rows, and rectangles kept inside the screen's safe area, each an object named in the
// file so the window's code finds its parts by name. Every widget is dressed by a style of the
// theme. Lengths are dp, font sizes sp. A file with any problem is refused whole, each problem
// logged with the object's path.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}
class Theme;

class LayoutLoader {
public:
    // Registers the loader for the "UI/" folder with the resources.
    static void Register();
    // Fills `root` (given a canvas) from a layout document; returns the problems found, each
    // "<object path>: <reason>", none when the layout is good.
    static std::vector<std::string> Build(engine::GameObject& root, const nlohmann::json& layout,
                                          const Theme& theme);
    // The template at `path` made from the layout `layout` ("UI/<Name>") built straight into
    // the template's root, with no canvas of its own: a row or card that lives inside a
    // window. The root takes the size of the layout's one top object, which fills it.
    static void RegisterPart(std::string path, std::string layout,
                             void (*attach)(engine::GameObject& root));
    // The same objects under `parent`, which lies in a canvas already (a part of a window
    // kept in its own file).
    static std::vector<std::string> BuildInto(engine::GameObject& parent,
                                              const nlohmann::json& layout, const Theme& theme);
    // Builds the layout file `path` ("UI/GameControls") under `parent`; false, with every
    // problem logged with the path, when the file is missing or has any problem.
    static bool LoadInto(engine::GameObject& parent, const std::string& path);
    // The first object of a list item's layout ("UI/RatingItem") placed under `parent`, the
    // layout's own canvas dropped; null when the layout is missing or empty.
    static engine::GameObject* InstantiateItem(const std::string& path, engine::GameObject& parent);
};
