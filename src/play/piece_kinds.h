#pragma once

// The thirteen piece kinds: seven of four blocks, six of five (Extended
// games only). Each block is a box cell with the way it joins its neighbours,
// so that "Solid" pieces can be drawn as one outline.

#include <array>
#include <cstdint>

namespace molvex {

struct PieceBlock {
  int8_t column;  // box column 1..4
  int8_t row;     // box row 1..4
  int8_t connectionKind;
  int8_t orientation;
};

struct PieceKind {
  int8_t blockCount;
  std::array<PieceBlock, 5> blocks;
  constexpr const PieceBlock* begin() const { return blocks.data(); }
  constexpr const PieceBlock* end() const { return blocks.data() + blockCount; }
};

constexpr int kPieceKindCount = 13;
constexpr int kStandardKindCount = 7;
constexpr int kSquareKind = 6;
constexpr int kBarKind = 5;

// Joins: 1 End, 2 Corner, 3 Tee, 4 Straight; orientations count the sides
// clockwise from the left (1 left, 2 up, 3 right, 4 down).
constexpr std::array<PieceKind, kPieceKindCount> kPieceKinds{{
    {4, {{{2, 2, 4, 1}, {1, 3, 1, 2}, {3, 2, 1, 1}, {1, 2, 2, 3}}}},  // XXX / X..
    {4, {{{2, 2, 3, 3}, {2, 3, 1, 2}, {1, 2, 1, 3}, {3, 2, 1, 1}}}},  // XXX / .X.
    {4, {{{2, 2, 4, 1}, {3, 3, 1, 2}, {1, 2, 1, 3}, {3, 2, 2, 4}}}},  // XXX / ..X
    {4, {{{2, 2, 2, 3}, {2, 3, 2, 1}, {3, 2, 1, 1}, {1, 3, 1, 3}}}},  // .XX / XX.
    {4, {{{2, 2, 2, 4}, {2, 3, 2, 2}, {3, 3, 1, 1}, {1, 2, 1, 3}}}},  // XX. / .XX
    {4, {{{2, 2, 4, 1}, {1, 2, 1, 3}, {3, 2, 4, 1}, {4, 2, 1, 1}}}},  // XXXX
    {4, {{{2, 2, 2, 4}, {1, 3, 2, 2}, {1, 2, 2, 3}, {2, 3, 2, 1}}}},  // XX / XX
    {5,
     {{{2, 2, 3, 3}, {1, 1, 1, 4}, {1, 2, 2, 2}, {3, 2, 1, 1}, {2, 3, 1, 2}}}},  // X.. / XXX / .X.
    {5,
     {{{2, 2, 3, 3}, {3, 1, 1, 4}, {1, 2, 1, 3}, {3, 2, 2, 1}, {2, 3, 1, 2}}}},  // ..X / XXX / .X.
    {5, {{{2, 2, 4, 1}, {1, 3, 1, 2}, {1, 2, 2, 3}, {3, 2, 2, 4}, {3, 3, 1, 2}}}},  // XXX / X.X
    {5,
     {{{2, 2, 2, 2}, {1, 1, 1, 3}, {2, 1, 2, 4}, {3, 2, 2, 4}, {3, 3, 1, 2}}}},  // XX. / .XX / ..X
    {5,
     {{{2, 2, 4, 2}, {1, 1, 1, 3}, {2, 1, 3, 3}, {3, 1, 1, 1}, {2, 3, 1, 2}}}},  // XXX / .X. / .X.
    {5,
     {{{2, 1, 4, 1}, {1, 1, 2, 3}, {3, 1, 1, 1}, {1, 2, 4, 2}, {1, 3, 1, 2}}}},  // XXX / X.. / X..
}};

// Block colour of a kind: 1..7, repeating after the seven four-block kinds.
constexpr uint8_t KindColour(int kind) { return static_cast<uint8_t>(kind % 7 + 1); }

}  // namespace molvex
