#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {

namespace {
std::ofstream& File() {
    static std::ofstream file;
    return file;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Log::SetFile(const std::string& path) {
    File().close();
    File().open(path, std::ios::app);
    if (!File()) Write(Level::Warning, "cannot open log file " + path);
}

void Log::SetQuiet(bool quiet) {
    Quiet() = quiet;
}

void Log::Write(Level level, std::string_view line) {
    if (!Quiet()) std::cerr << Prefix(level) << line << '\n';
    if (File().is_open()) File() << Prefix(level) << line << std::endl;
}

}  // namespace engine
