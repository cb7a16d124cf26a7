/*
 * Checks, repairs and cuts UTF-8 text. All three public functions walk it with SequenceLength,
 * which judges one sequence at a time and gives 0 for a bad one. The callers then choose: reject
 * the text, replace the byte, or count it as one code point.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid sequence at `text[i]`, or 0 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        // Stray continuation bytes, 0xC0 and 0xC1 (overlong only), and leads above 0xF4.
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end on a cut-off
    // sequence.
    if (i + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            out += kReplacement;
            // Steps one byte, so a valid character after a broken lead survives: E2 82 41 becomes
            // two replacements, then "A".
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string TruncateUtf8(std::string_view text, std::size_t maxCodePoints) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < maxCodePoints; ++count) {
        const std::size_t length = SequenceLength(text, i);
        // An invalid byte counts as one but is kept as it stands, so broken input stays broken.
        i += length == 0 ? 1 : length;
    }
    return std::string(text.substr(0, i));
}

}  // namespace engine
