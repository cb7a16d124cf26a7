// Build step: completes the authored configuration with the generated rival roster and nickname
// colours.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "content/generators/LeaderboardPalette.h"
#include "content/generators/References.h"
#include "content/generators/UsersGenerator.h"
#include "engine/core/Log.h"

namespace {
constexpr unsigned kUsersSeed = 199u;

using Json = nlohmann::ordered_json;

// Keeps the authored field order: the new field follows `after`, or ends the document.
Json InsertAfter(const Json& document, const std::string& after, const std::string& key,
                 Json value) {
    Json out = Json::object();
    for (const auto& [name, field] : document.items()) {
        out[name] = field;
        if (name == after) out[key] = value;
    }
    if (!out.contains(key)) out[key] = std::move(value);
    return out;
}

// The player's nickname colour, which the palette keeps away from; white when it is unreadable.
content::Rgba PlayerColour(const Json& configuration, const std::string& path) {
    const Json rgba = configuration.value("_leaderboardPlayerColor", Json());
    const bool valid =
        rgba.is_array() && rgba.size() == 4 &&
        std::all_of(rgba.begin(), rgba.end(), [](const Json& c) { return c.is_number(); });
    if (!valid) {
        engine::Log::Error(
            path, ": _leaderboardPlayerColor is not a colour [r, g, b, a]; keeping clear of white");
        return content::Rgba(1.f);
    }
    return content::Rgba(rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(),
                         rgba[3].get<float>());
}

Json Colours(const std::vector<content::Rgba>& palette) {
    Json out = Json::array();
    for (const content::Rgba& c : palette) {
        // Three decimals are plenty for a nickname colour and keep the file readable.
        auto round = [](float v) { return static_cast<double>(std::lround(v * 1000.f)) / 1000.0; };
        out.push_back({round(c.r), round(c.g), round(c.b), 1.0});
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        engine::Log::Error(
            "usage: content_make_configuration <authored Configuration.json> <usernames.txt> "
            "<output>");
        return 2;
    }
    const Json authored = content::References::Load(argv[1]);
    const Json usernames = content::References::Load(argv[2]);
    if (authored.is_null() || usernames.is_null()) return 1;
    const Json users = content::UsersGenerator::Generate(usernames, kUsersSeed);
    if (users.empty()) return 1;
    const int names = static_cast<int>(authored.value("_lederboardNames", Json::array()).size());
    const auto palette =
        content::LeaderboardPalette::Generate(names, {PlayerColour(authored, argv[1])});
    Json configuration =
        InsertAfter(authored, "_lederboardNames", "_leaderboardColors", Colours(palette));
    configuration = InsertAfter(configuration, "_endlessQuests", "_users", users);
    std::ofstream out(argv[3]);
    out << configuration.dump(2) << '\n';
    if (!out) {
        engine::Log::Error(argv[3], ": cannot write the configuration");
        return 1;
    }
    return 0;
}
