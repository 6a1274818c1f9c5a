/*
 * Lays the banner out as compile-time data: a line is a short run of parts, and a part pairs one
 * colour with its text. PrintBanner walks the lines and their parts with range-for and ends each
 * line itself, so the texts hold no line breaks.
 */
#pragma once

// The farewell banner, line by line, with the console colour of each part.

#include <array>

namespace molvex {

struct BannerPart {
  int colour;
  const char* text;
};

// partCount must equal the parts filled in, at most 3: the unfilled ones have a null text, and
// end() stops before them.
struct BannerLine {
  int partCount;
  std::array<BannerPart, 3> parts;
  constexpr const BannerPart* begin() const { return parts.data(); }
  constexpr const BannerPart* end() const { return parts.data() + partCount; }
};

inline constexpr int kBannerBlue = 1;
inline constexpr int kBannerCyan = 3;
inline constexpr int kBannerRed = 4;
inline constexpr int kBannerMagenta = 5;

inline constexpr const char* kBannerRule =
    "-------------------------------------------------------------------------------";

// A count of 0 gives an empty line.
inline constexpr std::array<BannerLine, 12> kBannerLines{{
    {1, {{{kBannerBlue, kBannerRule}}}},
    {0, {}},
    {3,
     {{{kBannerMagenta, "Thank you for playing "},
       {kBannerRed, "MolVeX"},
       {kBannerMagenta, ". Please pass it on freely to anyone who likes"}}}},
    {1,
     {{{kBannerMagenta, "a puzzle, together with all the files it needs to run. If you find it"}}}},
    {1,
     {{{kBannerMagenta,
        "useful, please send the Molvex project a contribution: a fix or an idea."}}}},
    {0, {}},
    {1, {{{kBannerCyan, "                              The Molvex contributors"}}}},
    {1, {{{kBannerCyan, "                              see the README file"}}}},
    {1, {{{kBannerCyan, "                            for how to get in touch"}}}},
    {0, {}},
    {1, {{{kBannerBlue, kBannerRule}}}},
    {0, {}},
}};

}  // namespace molvex
