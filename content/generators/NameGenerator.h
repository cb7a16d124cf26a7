#pragma once
// Builds invented first names from syllable tables: first + middle + last part.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class NameGenerator {
public:
    // `syllables` holds "first", "middle" and "last" lists of one gender.
    explicit NameGenerator(const nlohmann::ordered_json& syllables);

    // `count` distinct names, the same ones for the same seed; fewer only if the tables run out.
    std::vector<std::string> Generate(int count, unsigned seed) const;

private:
    static bool Readable(const std::string& name);

    std::vector<std::string> first_;
    std::vector<std::string> middle_;
    std::vector<std::string> last_;
};

}  // namespace content
