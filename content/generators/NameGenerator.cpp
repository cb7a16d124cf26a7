/*
 * Joins random syllables into invented names and keeps those that can be pronounced and have not
 * come up before. The constructor copies the three lists, and Generate reseeds the static random
 * source, so the picks depend on the seed and the tables alone.
 */
#include "content/generators/NameGenerator.h"

#include <cctype>
#include <set>

#include "engine/core/Random.h"

namespace content {

namespace {
// Entries that are not strings are dropped silently, so a list may end up empty.
std::vector<std::string> Strings(const nlohmann::ordered_json& list) {
    std::vector<std::string> out;
    for (const auto& item : list) {
        if (item.is_string()) out.push_back(item.get<std::string>());
    }
    return out;
}

// The list must not be empty; Generate checks all three before it picks.
const std::string& Pick(const std::vector<std::string>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

bool IsVowel(char c) {
    return std::string_view("aeiouy").find(static_cast<char>(std::tolower(c))) !=
           std::string_view::npos;
}
}  // namespace

NameGenerator::NameGenerator(const nlohmann::ordered_json& syllables)
    : first_(Strings(syllables.value("first", nlohmann::ordered_json::array()))),
      middle_(Strings(syllables.value("middle", nlohmann::ordered_json::array()))),
      last_(Strings(syllables.value("last", nlohmann::ordered_json::array()))) {}

bool NameGenerator::Readable(const std::string& name) {
    if (name.size() < 3 || name.size() > 9) return false;
    // Three vowels or three consonants in a row are hard to say.
    int run = 1;
    // "astrid" fails at "str", while "anna" passes because its double n makes a run of only two.
    for (size_t i = 1; i < name.size(); ++i) {
        run = IsVowel(name[i]) == IsVowel(name[i - 1]) ? run + 1 : 1;
        if (run >= 3) return false;
    }
    return true;
}

std::vector<std::string> NameGenerator::Generate(int count, unsigned seed) const {
    std::vector<std::string> names;
    if (first_.empty() || middle_.empty() || last_.empty()) return names;
    engine::Random::Seed(seed);
    std::set<std::string> seen;
    // The cap ends the search when the tables hold too few distinct readable names: a count of 10
    // allows 2000 tries.
    const int attempts = count * 200;
    for (int i = 0; i < attempts && static_cast<int>(names.size()) < count; ++i) {
        const std::string name = Pick(first_) + Pick(middle_) + Pick(last_);
        if (Readable(name) && seen.insert(name).second) names.push_back(name);
    }
    return names;
}

}  // namespace content
