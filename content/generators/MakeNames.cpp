// Build step: writes the "usernames" text (JSON with "version", "male", "female") from syllable
// tables.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "content/generators/NameGenerator.h"
#include "content/generators/References.h"
#include "content/generators/UsersGenerator.h"
#include "engine/core/Log.h"

namespace {
// Asked for per list; the filtering below can leave fewer, which main checks against kRivals.
constexpr int kNamesPerList = 240;

// A name in both lists, or the text the rating reserves for the user, would confuse the rating.
std::vector<std::string> Without(std::vector<std::string> names,
                                 const std::set<std::string>& taken) {
    // The list is a copy, so the caller's names stay, and the kept ones remain in their order.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& n) { return taken.count(n) != 0; }),
                names.end());
    return names;
}
}  // namespace

// Returns 2 for wrong usage and 1 when loading, the name count or writing fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        engine::Log::Error("usage: content_make_names <Syllables.json> <usernames.txt>");
        return 2;
    }
    const nlohmann::ordered_json syllables = content::References::Load(argv[1]);
    if (syllables.is_null()) return 1;
    const auto male =
        content::NameGenerator(syllables.value("male", nlohmann::ordered_json::object()))
            .Generate(kNamesPerList, 101u);
    // The male list goes first, so a name found in both stays male and is dropped from the female
    // list.
    std::set<std::string> taken(male.begin(), male.end());
    taken.insert("Player");
    const auto female =
        Without(content::NameGenerator(syllables.value("female", nlohmann::ordered_json::object()))
                    .Generate(kNamesPerList, 202u),
                taken);
    const nlohmann::ordered_json usernames{{"version", syllables.value("version", "1")},
                                           {"male", Without(male, {"Player"})},
                                           {"female", female}};
    // Counted after filtering, since that can shorten either list. The male one is read from the
    // JSON because the filtered copy exists only there.
    if (usernames["male"].size() < content::UsersGenerator::kRivals ||
        female.size() < content::UsersGenerator::kRivals) {
        engine::Log::Error(argv[1],
                           ": the syllables make too few distinct names for the rating list");
        return 1;
    }
    std::ofstream out(argv[2]);
    out << usernames.dump(2) << '\n';
    // A file that could not be opened also leaves the stream failed, so this one check covers
    // opening too.
    if (!out) {
        engine::Log::Error(argv[2], ": cannot write the names");
        return 1;
    }
    return 0;
}
