/*
 * Shortens an amount by scanning a table of thresholds from the largest down; the first row
 * reached sets the divisor, decimals and suffix. Amounts below every row, negative ones included,
 * are written in full with commas.
 */
#include "game/tools/orvik/UITools.h"

#include <array>
#include <cstdio>

namespace Orvik::UI::Tools {

namespace {

struct Row {
    double atLeast;
    double divisor;
    int decimals;
    const char* suffix;
};

// Must stay in descending order, as the first match wins. Each suffix has two rows, the larger
// with one decimal fewer: 1500 gives "1.50" and then "1.5K", 250000 gives "250.0" and then "250K".
constexpr std::array<Row, 12> kRows{{
    {1e19, 1e18, 1, "Qi"},
    {1e18, 1e18, 2, "Qi"},
    {1e16, 1e15, 1, "Qa"},
    {1e15, 1e15, 2, "Qa"},
    {1e13, 1e12, 1, "T"},
    {1e12, 1e12, 2, "T"},
    {1e10, 1e9, 1, "B"},
    {1e9, 1e9, 2, "B"},
    {1e8, 1e6, 1, "M"},
    {1e6, 1e6, 2, "M"},
    {1e5, 1e3, 1, "K"},
    {1e3, 1e3, 2, "K"},
}};

// At most `decimals` decimals, trailing zeros dropped.
std::string Decimal(double x, int decimals) {
    // `decimals` must be at least 1: the point stops the trimming of zeros, so "100.0" ends as
    // "100" and not "1".
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Grouped(std::int64_t value) {
    const std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string out = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains, never straight after the sign:
        // -1234567 gives "-1,234,567".
        if (i > sign && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string UITools::ShrinkWorker(std::int64_t value) {
    const double v = static_cast<double>(value);
    for (const Row& row : kRows)
        if (v >= row.atLeast) return Decimal(v / row.divisor, row.decimals) + row.suffix;
    return Grouped(value);
}

}  // namespace Orvik::UI::Tools
