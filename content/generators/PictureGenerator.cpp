/*
 * Resolves a picture reference to a painter by splitting it into folder and name, then allocates a
 * canvas of the size that folder uses. Make checks the shape of the reference, and MakeIcon
 * chooses the painter. The constructor's weapon table is the only state, and it is consulted for
 * the Weapons folder alone. Whatever matches no branch gives an empty result.
 */
#include "content/generators/PictureGenerator.h"

#include <regex>

#include "content/generators/FacePainter.h"
#include "content/generators/IconPainter.h"
#include "content/generators/MapPainter.h"
#include "content/generators/UiIconPainter.h"

namespace content {

PictureGenerator::PictureGenerator(const nlohmann::ordered_json& configuration) {
    for (const auto& weapon :
         configuration.value("_storeWeapons", nlohmann::ordered_json::array())) {
        // The key is the whole icon reference, not the bare name, so MakeIcon has to put the
        // prefix back before it looks a weapon up.
        weaponKinds_[weapon.value("Icon", "")] = weapon.value("Type", "");
    }
}

std::optional<Canvas> PictureGenerator::Make(const std::string& reference) const {
    static const std::regex shape(R"(Sprites/(\w+)/(\w+))");
    std::smatch parts;
    // The whole string must match, and \w takes neither slashes nor dots, so "Sprites/UI/Back.png"
    // is refused.
    if (!std::regex_match(reference, parts, shape)) return std::nullopt;
    return MakeIcon(parts[1], parts[2]);
}

std::optional<Canvas> PictureGenerator::MakeIcon(const std::string& folder,
                                                 const std::string& name) const {
    // "Nextbot_12" splits into the stem "Nextbot" and 12. "Side_Human" has no digits at its end,
    // so it stays whole with number 0.
    static const std::regex numbered(R"((\w+?)_(\d+))");
    std::smatch parts;
    const bool hasNumber = std::regex_match(name, parts, numbered);
    const std::string stem = hasNumber ? std::string(parts[1]) : name;
    const int number = hasNumber ? std::stoi(parts[2]) : 0;

    if (folder == "Nextbots" && stem == "Nextbot") {
        Canvas canvas(256, 256);
        FacePainter::Paint(canvas, number);
        return canvas;
    }
    if (folder == "Humans" && stem == "Human") {
        Canvas canvas(256, 256);
        IconPainter::HumanSkin(canvas, number);
        return canvas;
    }
    if (folder == "Maps") {
        const bool preview = name.starts_with("Preview_");
        Canvas canvas(preview ? 1280 : 256, preview ? 720 : 144);
        // "Preview_BigCity" and "Icon_BigCity" both give "BigCity". Without an underscore npos + 1
        // wraps to 0, and the whole name is taken as the type.
        const std::string type = name.substr(name.find('_') + 1);
        if (MapPainter::Paint(canvas, type)) return canvas;
        return std::nullopt;
    }
    if (folder == "Ranks" && (stem == "Human" || stem == "Nextbot")) {
        Canvas canvas(256, 256);
        IconPainter::Rank(canvas, stem == "Nextbot", number);
        return canvas;
    }
    // A name without a number counts as 0 and so falls outside this range.
    if (folder == "Medals" && stem == "Medal" && number >= 1 && number <= 3) {
        Canvas canvas(256, 256);
        IconPainter::Medal(canvas, number);
        return canvas;
    }
    if (folder == "Weapons") {
        Canvas canvas(256, 128);
        const auto kind = weaponKinds_.find("Sprites/Weapons/" + name);
        // "Empty" is tested first and needs no entry in the store catalogue.
        if (name == "Empty")
            IconPainter::EmptyWeapon(canvas);
        else if (kind != weaponKinds_.end())
            IconPainter::Weapon(canvas, kind->second, number);
        else
            return std::nullopt;
        return canvas;
    }
    if (folder == "UI") {
        Canvas canvas(UiIconPainter::kSize, UiIconPainter::kSize);
        if (!UiIconPainter::Paint(canvas, name)) return std::nullopt;
        return canvas;
    }
    if (folder == "Icons") {
        Canvas canvas(256, 256);
        if (name == "Side_Human")
            IconPainter::SideHuman(canvas);
        else if (name == "Side_Nextbot")
            IconPainter::SideNextbot(canvas);
        else if (name == "Coin")
            IconPainter::Coin(canvas);
        else
            return std::nullopt;
        return canvas;
    }
    return std::nullopt;
}

}  // namespace content
