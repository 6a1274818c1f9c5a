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
inline constexpr std::array<AboutLine, 6> kAboutLines{{
    {110, 12, "MOLVEX was invented"},
    {135, 12, "by its designers,"},
    {160, 7, "the Molvex authors."},
    {185, 12, "First programmed by"},
    {210, 7, "the Molvex team"},
    {235, 12, "of the Molvex project."},
}};

}  // namespace molvex
