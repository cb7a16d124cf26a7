/*
 * Gives typed access to one JSON object's fields while noting which keys were asked for. The typed
 * readers go through `Member`, which records the key, and then check the type; a mismatch adds a
 * line to the caller's problem list and returns nothing. `RejectUnread` compares the object's keys
 * with the recorded ones, so it belongs after the last read.
 */
#include "game/ui/FieldReader.h"

#include "game/ui/Theme.h"

using Json = nlohmann::json;

// Keeps references to both the object and the problem list, so they must outlive the reader; only
// `where` is held by value.
FieldReader::FieldReader(const Json& object, std::string where, std::vector<std::string>& problems)
    : object_(object), where_(std::move(where)), problems_(problems) {}

// Does not mark the key as read: a field that is only tested here is still reported by
// `RejectUnread`.
bool FieldReader::Has(const char* key) const {
    return object_.is_object() && object_.contains(key);
}

// The key is recorded even when it is absent or its value later proves to be of the wrong type, so
// a bad field is reported once and not again as unknown. The pointer returned leads into the
// caller's JSON.
const Json* FieldReader::Member(const char* key) {
    read_.insert(key);
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    return it != object_.end() ? &*it : nullptr;
}

void FieldReader::Problem(const std::string& reason) {
    problems_.push_back(where_ + ": " + reason);
}

void FieldReader::WrongType(const char* key, const char* expected) {
    Problem("\"" + std::string(key) + "\" must be " + expected);
}

// An absent field and a wrong one both return nothing; only the wrong one leaves a problem behind.
// The other typed readers follow the same pattern.
std::optional<float> FieldReader::Number(const char* key) {
    const Json* member = Member(key);
    if (!member) return std::nullopt;
    if (member->is_number()) return member->get<float>();
    WrongType(key, "a number");
    return std::nullopt;
}

std::optional<bool> FieldReader::Flag(const char* key) {
    const Json* member = Member(key);
    if (!member) return std::nullopt;
    if (member->is_boolean()) return member->get<bool>();
    WrongType(key, "true or false");
    return std::nullopt;
}

std::optional<std::string> FieldReader::String(const char* key) {
    const Json* member = Member(key);
    if (!member) return std::nullopt;
    if (member->is_string()) return member->get<std::string>();
    WrongType(key, "a string");
    return std::nullopt;
}

namespace {

// Checks length and element types together, so callers may index up to `min` and call `get`
// without a throw.
bool Numbers(const Json& j, std::size_t min, std::size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (const Json& n : j)
        if (!n.is_number()) return false;
    return true;
}

}  // namespace

std::optional<engine::Vec2> FieldReader::Pair(const char* key) {
    const Json* member = Member(key);
    if (!member) return std::nullopt;
    if (Numbers(*member, 2, 2))
        return engine::Vec2((*member)[0].get<float>(), (*member)[1].get<float>());
    WrongType(key, "[x, y] numbers");
    return std::nullopt;
}

std::optional<engine::Vec4> FieldReader::Color(const char* key, const Theme& theme) {
    const Json* member = Member(key);
    if (!member) return std::nullopt;
    if (member->is_string()) {
        if (auto color = theme.Color(member->get<std::string>())) return color;
        // The type was right and only the name is unknown, so this has its own message and returns
        // before the wrong-type one.
        Problem("\"" + std::string(key) + "\": the palette has no colour " +
                member->get<std::string>());
        return std::nullopt;
    }
    if (Numbers(*member, 3, 4)) {
        const Json& c = *member;
        // Alpha is optional and defaults to opaque: [1, 0.5, 0] reads as (1, 0.5, 0, 1).
        return engine::Vec4(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                            c.size() > 3 ? c[3].get<float>() : 1.f);
    }
    WrongType(key, "a palette name or [r, g, b, a] numbers");
    return std::nullopt;
}

std::optional<float> FieldReader::FontSize(const char* key, const Theme& theme) {
    const Json* member = Member(key);
    if (!member) return std::nullopt;
    // A plain number is scaled by the theme here, while a named size is returned just as the theme
    // gives it.
    if (member->is_number()) return theme.Dp(member->get<float>());
    if (member->is_string()) {
        if (auto size = theme.FontSize(member->get<std::string>())) return size;
        Problem("\"" + std::string(key) + "\": the type scale has no size " +
                member->get<std::string>());
        return std::nullopt;
    }
    WrongType(key, "a type scale name or a number of sp");
    return std::nullopt;
}

const Json* FieldReader::Object(const char* key) {
    const Json* member = Member(key);
    // Null for an absent member passes straight through, so only a present member of another type
    // is reported.
    if (!member || member->is_object()) return member;
    WrongType(key, "an object");
    return nullptr;
}

const Json* FieldReader::Array(const char* key) {
    const Json* member = Member(key);
    if (!member || member->is_array()) return member;
    WrongType(key, "a list");
    return nullptr;
}

void FieldReader::RejectUnread() {
    // A value that is no object has no fields to compare; nothing in this class reports that case,
    // so it is up to the caller.
    if (!object_.is_object()) return;
    for (const auto& [key, value] : object_.items())
        if (!read_.contains(key)) Problem("unknown field \"" + key + "\"");
}
