#pragma once
// Typed key-value preferences kept in memory and written to one SQLite database (WAL) on
// Save, in one transaction: a value reaches the disk only on Save. Each key holds one type;
// reading it as another type gives the default. An integer beyond an int or a real beyond a
// float reads as the nearest one it holds, logged with its key. A damaged database is renamed aside
// (logged) and replaced by an empty one, so the game starts as on a fresh install.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SqliteDatabase;

class PreferencesStore {
public:
    // A store that lives in memory only (tests, runs without a data directory).
    static constexpr const char* kInMemory = ":memory:";

    // Opens or creates the database and loads every value.
    explicit PreferencesStore(std::string path);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    enum class Kind { None, Int, Float, Text };
    Kind KindOf(std::string_view key) const;
    // The stored value as a log line shows it (texts in quotes), whatever its type.
    std::optional<std::string> StoredText(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes every change since the last Save; on failure (logged) the changes are kept
    // for the next try and false is returned.
    bool Save();

    const std::string& Path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    static std::string StoredText(const Value& value);
    template <class T>
    const T* Find(std::string_view key) const;
    enum class Opened { Ok, Damaged, Unavailable };
    // Opens the file, checks it, loads it; on failure `reason` says what is wrong.
    Opened OpenAndLoad(std::string& reason);
    bool CheckIntegrity();
    bool Load();
    void ReplaceDamaged(const std::string& reason);
    bool WriteChanges();

    std::string path_;
    std::unique_ptr<SqliteDatabase> db_;
    std::map<std::string, Value, std::less<>> values_;
    // Unsaved changes: a value to write, or nullopt for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> changes_;
    bool clearAll_ = false;
};

}  // namespace engine
