/*
 * Fixed text lines with their positions and colours, laid out at compile time.
 */
#pragma once

// The About screen's six lines of history.

#include <array>

namespace molvex {

struct AboutLine {
  int y;
  int colour;
  const char* text;
};

inline constexpr int kAboutTextX = 317;
// The y values rise in steps of 25, from 110 to 235.
inline constexpr std::array<AboutLine, 6> kAboutLines{{
    {110, 12, "MOLVEX was first dreamt up"},
    {135, 12, "by its puzzle designers,"},
    {160, 7, "the Molvex contributors."},
    {185, 12, "It was first programmed by"},
    {210, 7, "the Molvex developers"},
    {235, 12, "of the open Molvex project."},
}};

}  // namespace molvex
