/*
 * Turns UTF-8 text into textured rectangles over one shared glyph texture. Layout decodes a code
 * point, looks it up in the cache and, on a miss, rasterises it from the first font that has it
 * and packs it into the next free spot. The public queries on an atlas call Load first, so callers
 * need no set-up step. Glyphs are not evicted, so uv rectangles handed out earlier stay valid.
 */
#include "engine/render/FontAtlas.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Next code point of `text` from `at`, advancing it; U+FFFD for a broken sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    // `at` must be inside the text. At least this byte is consumed, so a caller's loop always
    // ends.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the next
    // byte's 0x29 makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so a valid character after a cut-off sequence still
        // decodes.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) >> 6) != 0x2) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return cp;
}

// The whole file in one read: the CJK font is megabytes, and a byte at a time shows at start-up.
std::vector<unsigned char> ReadBytes(const std::string& path) {
    // Opened at the end so that tellg gives the size. Failure comes back as an empty vector.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size())))
        return {};
    return bytes;
}

}  // namespace

FontAtlas::FontAtlas(std::vector<std::string> fontPaths) : fontPaths_(std::move(fontPaths)) {}

void FontAtlas::Load() {
    if (loaded_) return;
    // Set before the work, so fonts that fail are not read again on later calls.
    loaded_ = true;
    texture_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize,
                                         std::vector<std::uint8_t>(kAtlasSize * kAtlasSize * 4, 0));
    texture_->SetMipmapped(false);
    texture_->SetFilledRows(0);
    for (const std::string& path : fontPaths_) {
        auto font = std::make_unique<Font>();
        // stb_truetype keeps a pointer into these bytes, so they must live as long as `info`; Font
        // holds both.
        font->data = ReadBytes(path);
        const int offset =
            font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
            Log::Error("FontAtlas: cannot read font ", path, ": missing or not a TrueType file");
            continue;
        }
        font->scale = stbtt_ScaleForPixelHeight(&font->info, kPixelHeight);
        if (fonts_.empty()) {
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
            // Descent is negative. A scaled ascent of 30 and descent of -10 put the line's middle
            // 10 above the baseline, giving -10. The first readable font decides for the whole
            // atlas.
            baselineOffset_ = -0.5f * (ascent + descent) * font->scale;
        }
        fonts_.push_back(std::move(font));
    }
}

float FontAtlas::BaselineOffset() {
    Load();
    return baselineOffset_;
}

const Texture& FontAtlas::AtlasTexture() {
    Load();
    return *texture_;
}

bool FontAtlas::HasFonts() {
    Load();
    return !fonts_.empty();
}

std::vector<std::string> FontAtlas::DefaultFonts() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
}

TextLine FontAtlas::Layout(std::string_view utf8) {
    Load();
    TextLine line;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Glyph& glyph = GlyphFor(DecodeUtf8(utf8, at));
        // Spaces and glyphs without a bitmap place no rectangle but still move the pen.
        if (glyph.size.x > 0.f) {
            const Vec2 topLeft{line.width + glyph.offset.x, glyph.offset.y};
            line.glyphs.push_back({{topLeft.x, topLeft.y - glyph.size.y},
                                   {topLeft.x + glyph.size.x, topLeft.y},
                                   glyph.uv});
        }
        line.width += glyph.advance;
    }
    return line;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph glyph;
    for (const auto& font : fonts_) {
        const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(codepoint));
        if (index == 0) continue;
        glyph = Rasterise(*font, index);
        break;
    }
    // A code point that no font has is cached too, blank and with no advance, so the fonts are not
    // searched again.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

FontAtlas::Glyph FontAtlas::Rasterise(const Font& font, int glyphIndex) {
    Glyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font.info, glyphIndex, &advance, &bearing);
    glyph.advance = advance * font.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font.info, glyphIndex, font.scale, font.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    int x = 0, y = 0;
    // The advance is already set, so a blank glyph keeps its spacing. Empty boxes return before
    // Reserve and take no atlas room.
    if (w <= 0 || h <= 0 || !Reserve(w, h, x, y)) return glyph;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
    stbtt_MakeGlyphBitmap(&font.info, coverage.data(), w, h, w, font.scale, font.scale, glyphIndex);
    std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);
    // Colour stays white and coverage goes into alpha.
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    texture_->Write(x, y, w, h, rgba.data());
    const float size = static_cast<float>(kAtlasSize);
    // stb_truetype's y runs down, so the top edge is negated to give y up.
    glyph.offset = {static_cast<float>(x0), static_cast<float>(-y0)};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.uv = {x / size, y / size, (x + w) / size, (y + h) / size};
    return glyph;
}

// Fills the atlas in rows from the top, with a one-texel gap between glyphs. On failure x and y
// are left untouched.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    // With the pen at 1000, a glyph 30 wide needs 1031 texels, so it starts a new row below the
    // tallest glyph of this one.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        if (!fullLogged_) Log::Error("FontAtlas: the label atlas is full; new glyphs stay blank");
        fullLogged_ = true;
        return false;
    }
    x = penX_;
    y = penY_;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    // The blank row under the glyphs belongs to them: filtering reads half a texel past the edge.
    texture_->SetFilledRows(std::min(penY_ + rowHeight_ + 1, kAtlasSize));
    return true;
}

}  // namespace engine
