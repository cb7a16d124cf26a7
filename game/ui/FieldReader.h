#pragma once
// Reads the fields of one object of a theme or layout file and collects what is wrong with
// them as "<where>: <reason>" lines: a field of the wrong type, a colour or size the theme
// does not name, a field nobody reads (most often a misspelt one). A field in error reads
// as absent, so the reader goes on and one pass finds every problem of a file.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class Theme;

class FieldReader {
public:
    FieldReader(const nlohmann::json& object, std::string where,
                std::vector<std::string>& problems);

    const std::string& Where() const { return where_; }
    bool Has(const char* key) const;
    std::optional<float> Number(const char* key);
    std::optional<bool> Flag(const char* key);
    std::optional<std::string> String(const char* key);
    // "key": [x, y]
    std::optional<engine::Vec2> Pair(const char* key);
    // A palette name, or [r, g, b] / [r, g, b, a] in 0..1.
    std::optional<engine::Vec4> Color(const char* key, const Theme& theme);
    // A size of the type scale by name, or a number of sp; canvas units.
    std::optional<float> FontSize(const char* key, const Theme& theme);
    // The member when it is an object (or an array), else null (reported when present).
    const nlohmann::json* Object(const char* key);
    const nlohmann::json* Array(const char* key);
    // Marks a field as read without reading it (a field the caller reads by hand).
    void Accept(const char* key) { read_.insert(key); }
    void Problem(const std::string& reason);
    // Reports the fields no one read.
    void RejectUnread();

private:
    const nlohmann::json* Member(const char* key);
    void WrongType(const char* key, const char* expected);

    const nlohmann::json& object_;
    std::string where_;
    std::vector<std::string>& problems_;
    std::set<std::string, std::less<>> read_;
};
