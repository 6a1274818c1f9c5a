#pragma once

// The Game Options screen: seven settings stepped with the arrow keys under a
// sliding highlight bar, saved when the player leaves with Enter.

#include <array>
#include <string>

namespace molvex {

struct Program;
struct Settings;

using OptionTexts = std::array<std::string, 7>;

void RunGameOptions(Program& program);
// The value text of each row, at most 12 characters. A value outside its
// list (a hand-edited file may hold one) is shown as its number.
OptionTexts FormatOptionValues(const Settings& settings);

// Where row 1..7 is drawn: labels left-aligned at x 165, values right-aligned
// at x 457, both with their top at this y.
constexpr int OptionRowY(int row) { return 75 + 25 * row; }
constexpr int kOptionLabelX = 165;
constexpr int kOptionValueRightX = 457;

}  // namespace molvex
