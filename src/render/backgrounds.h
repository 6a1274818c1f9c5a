#pragma once

namespace molvex {

struct Display;
struct GameLayout;
struct Settings;
class Random;

// Stars on both pages, the well's backdrop on the hidden page, then the
// background under every cell is saved.
void DrawBackground(Display& display, const GameLayout& layout, const Settings& settings,
                    Random& random);

}  // namespace molvex
