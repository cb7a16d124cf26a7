#pragma once
// Text from outside the game (files, preferences, the console) is made valid UTF-8 where it
// enters, so JSON output and text drawing never meet a broken sequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` with every invalid or overlong sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);
// `text` cut to at most `maxCodePoints` code points, never inside a sequence.
std::string TruncateUtf8(std::string_view text, std::size_t maxCodePoints);

}  // namespace engine
