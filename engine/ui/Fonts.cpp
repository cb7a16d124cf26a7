#include "engine/ui/Fonts.h"

#include <fstream>
#include <future>
#include <map>

#include <imgui_internal.h>

#include "engine/core/Log.h"
#include "engine/ui/GlyphOutline.h"

namespace engine {

ImFontGlyphRangesBuilder& Fonts::Registered() {
    static ImFontGlyphRangesBuilder builder;
    return builder;
}

void Fonts::AddText(std::string_view utf8) {
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, p, end);
        if (length == 0) break;
        p += length;
        if (c == 0 || c > IM_UNICODE_CODEPOINT_MAX) continue;
        const auto codepoint = static_cast<ImWchar>(c);
        if (!Has(codepoint)) {
            Registered().SetBit(codepoint);
            ++version_;
        }
    }
}

bool Fonts::Has(ImWchar codepoint) {
    if (codepoint >= 0x20 && codepoint <= 0xFF) return true;
    return Registered().GetBit(codepoint);
}

ImVector<ImWchar> Fonts::GlyphRanges() {
    static const ImWchar kLatin1[] = {0x0020, 0x00FF, 0};
    ImFontGlyphRangesBuilder builder = Registered();
    builder.AddRanges(kLatin1);
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    return ranges;
}

namespace {

// One read of the known size: the CJK font is megabytes. Empty when it cannot be read.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return bytes;
    bytes.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) bytes.clear();
    return bytes;
}

struct FontFile {
    std::shared_future<std::string> bytes;
    bool checked = false;
};

// Every font file, its read started on first use of the table.
std::map<std::string, FontFile>& FontFiles() {
    static std::map<std::string, FontFile> files = [] {
        std::map<std::string, FontFile> started;
        for (const char* path : {Fonts::kLatinFont, Fonts::kCjkFont})
            started[path].bytes = std::async(std::launch::async, ReadFile, std::string(path));
        return started;
    }();
    return files;
}

}  // namespace

void Fonts::ReadFilesAhead() {
    FontFiles();
}

const std::string& Fonts::FileBytes(const char* path) {
    FontFile& file = FontFiles().at(path);
    const std::string& bytes = file.bytes.get();
    // The log is the main thread's: a failed read is reported here, not by the reader.
    if (!file.checked && bytes.empty()) Log::Error("Fonts: cannot read font file ", path);
    file.checked = true;
    return bytes;
}

bool Fonts::Build(ImFontAtlas& atlas) {
    atlas.Clear();
    // Room between glyphs for their outlines' distances, which also keeps the smaller mipmap
    // levels from blending neighbours.
    atlas.TexGlyphPadding = 2 * GlyphOutline::kReach;
    // The atlas keeps a pointer to the ranges until it is built.
    static ImVector<ImWchar> ranges;
    ranges = GlyphRanges();
    bool merge = false;
    for (const char* path : {kLatinFont, kCjkFont}) {
        const std::string& bytes = FileBytes(path);
        if (bytes.empty()) continue;
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        config.MergeMode = merge;
        config.OversampleH = 1;
        config.PixelSnapH = true;
        atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size()),
                                   kBakedPixelSize, &config, ranges.Data);
        merge = true;
    }
    if (!merge) atlas.AddFontDefault();
    if (!atlas.Build()) return false;
    GlyphOutline::WriteDistances(atlas);
    return true;
}

void Fonts::Reset() {
    Registered().Clear();
    ++version_;
}

}  // namespace engine
