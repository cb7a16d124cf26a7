#pragma once
// Glyphs for 3D labels, rasterised on first use into one texture with stb_truetype. Fonts are
// tried in order, so a CJK-capable font after a Latin one fills what the first lacks. Nothing
// is read or allocated until the first label asks: most screens show none, and the fonts are
// megabytes.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <stb_truetype.h>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One glyph placed on a line: corners in pixels (y up from the baseline) and its uv rectangle
// (left, top, right, bottom).
struct PlacedGlyph {
    Vec2 min{0.f};
    Vec2 max{0.f};
    Vec4 uv{0.f};
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.f;  // pixels from the pen's start to its end
};

class FontAtlas {
public:
    static constexpr float kPixelHeight = 40.f;
    static constexpr int kAtlasSize = 1024;

    // A font that cannot be read is logged with its path and skipped, when first needed.
    explicit FontAtlas(std::vector<std::string> fontPaths);
    // The fonts the game ships with on Debian: DejaVu Sans, then Droid Sans Fallback.
    static std::vector<std::string> DefaultFonts();

    // Lays out UTF-8 text on one line; bytes that are not UTF-8 show as replacement marks.
    TextLine Layout(std::string_view utf8);
    // The baseline's height above the line's middle, in pixels.
    float BaselineOffset();
    const Texture& AtlasTexture();
    bool HasFonts();

private:
    struct Font {
        std::vector<unsigned char> data;
        stbtt_fontinfo info;
        float scale;
    };
    struct Glyph {
        Vec2 offset{0.f};  // top-left corner relative to the pen, y up
        Vec2 size{0.f};
        Vec4 uv{0.f};
        float advance = 0.f;
    };
    // Reads the fonts and makes the texture, once.
    void Load();
    const Glyph& GlyphFor(char32_t codepoint);
    Glyph Rasterise(const Font& font, int glyphIndex);
    bool Reserve(int w, int h, int& x, int& y);

    std::vector<std::string> fontPaths_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> texture_;
    float baselineOffset_ = 0.f;
    int penX_ = 1;
    int penY_ = 1;
    int rowHeight_ = 0;
    bool fullLogged_ = false;
};

}  // namespace engine
