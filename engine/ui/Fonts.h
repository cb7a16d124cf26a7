#pragma once
// The UI's one font: DejaVu Sans for Latin text with Droid Sans Fallback merged in for CJK.
// Only the glyphs the game can show are baked: ASCII and Latin-1, plus every character of
// the texts registered with AddText (Text widgets register theirs). Registering a character
// not yet baked raises the glyph set's version; the UiSystem rebuilds its atlas before its
// next draw whenever the version differs from the one it baked.
#include <string>
#include <string_view>

#include <imgui.h>

namespace engine {

class Fonts {
public:
    static constexpr float kBakedPixelSize = 64.f;
    static constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kCjkFont =
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    // Starts reading the font files on a worker thread, so the first bake (on the first drawn
    // frame) finds them in memory; the bake reads them itself when not asked ahead.
    static void ReadFilesAhead();
    static void AddText(std::string_view utf8);
    // Whether `codepoint` will be in the next atlas.
    static bool Has(ImWchar codepoint);
    // The glyph ranges of the next atlas (pairs of first/last, zero-terminated).
    static ImVector<ImWchar> GlyphRanges();
    // Bakes the registered glyphs into `atlas` (cleared first); a font file that cannot be
    // read is logged and skipped, and with no file at all ImGui's own font is used.
    static bool Build(ImFontAtlas& atlas);
    // Changes whenever a character is added to the glyph set.
    static int Version() { return version_; }
    // Forgets every registered text (tests).
    static void Reset();

private:
    static ImFontGlyphRangesBuilder& Registered();
    // Keeps the file bytes alive for the atlas; empty (and logged once) when it cannot be read.
    static const std::string& FileBytes(const char* path);

    static inline int version_ = 0;
};

}  // namespace engine
