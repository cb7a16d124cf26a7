// Preference values as a damaged or tampered store holds them: each input line is one row,
// "key=type:value" with type i (integer), f (real), s (text) or x (blob, hex). The store is
// opened, the saved values loaded, dumped as the console dumps them, and saved.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "app/commands/GameCommands.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzTarget.h"
#include "game/data/Saves.h"

namespace {

std::string dir;

void Bind(sqlite3_stmt* insert, std::string_view type, std::string_view value) {
    const std::string text(value);
    if (type == "i") {
        sqlite3_bind_int64(insert, 2, std::strtoll(text.c_str(), nullptr, 10));
    } else if (type == "f") {
        sqlite3_bind_double(insert, 2, std::strtod(text.c_str(), nullptr));
    } else if (type == "x") {
        sqlite3_bind_blob(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

void WriteStore(const std::string& path, std::string_view rows) {
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2)", -1, &insert, nullptr);
    while (!rows.empty()) {
        const auto end = rows.find('\n');
        const std::string_view line = rows.substr(0, end);
        rows = end == std::string_view::npos ? std::string_view{} : rows.substr(end + 1);
        const auto equals = line.find('='), colon = line.find(':', equals);
        if (equals == std::string_view::npos || colon == std::string_view::npos) continue;
        const std::string key(line.substr(0, equals));
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        Bind(insert, line.substr(equals + 1, colon - equals - 1), line.substr(colon + 1));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dir = fuzz::PrepareDataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Scene scene;  // holds the save status object and the console's map owner
    const std::string path = dir + "prefs.sqlite";
    engine::Prefs::Close();
    WriteStore(path, {reinterpret_cast<const char*>(data), size});
    engine::Prefs::Open(path);
    Saves::Unload();
    engine::Console console;
    RegisterGameCommands(console, scene);
    console.Dump().dump();
    Saves::Save();
    return 0;
}
