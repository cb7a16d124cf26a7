/*
 * Loads JSON documents and gathers the strings in them that begin with a given prefix, walking
 * arrays and objects recursively.
 */
#include "content/generators/References.h"

#include <fstream>

#include "engine/core/Log.h"

namespace content {

namespace {
void Walk(const nlohmann::ordered_json& node, std::string_view prefix,
          std::set<std::string>& found) {
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (text.starts_with(prefix)) found.insert(text);
        return;
    }
    if (node.is_structured()) {
        // Iterating over an object yields its values, so keys are not tested against the prefix.
        for (const auto& child : node) Walk(child, prefix, found);
    }
}
}  // namespace

std::set<std::string> References::Collect(const nlohmann::ordered_json& document,
                                          std::string_view prefix) {
    // The set does the sorting and drops the repeats.
    std::set<std::string> found;
    Walk(document, prefix, found);
    return found;
}

nlohmann::ordered_json References::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        engine::Log::Error(path, ": cannot open the file");
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
    // checked before the document is used.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(file, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error(path, ": not valid JSON");
        return nullptr;
    }
    return document;
}

}  // namespace content
