// The board: a closed circuit of 22 boxes, their screen positions, the four
// category boxes and the wrap rules of a move.
#pragma once

#include <array>
#include <optional>

namespace bc {

struct BoxPosition {
    int x;
    int y;
};

inline constexpr int kBoxCount = 22;

// The top-left corner at which a figure or marker on each box is drawn;
// index 0 is box 1.  Clockwise from the top left: 1..6 along the top, 6..12
// down the right side, 12..18 along the bottom, 18..22 up the left side.
inline constexpr std::array<BoxPosition, kBoxCount> kBoxPositions{{
    {90, 10},  {126, 8},  {163, 7},   {203, 1},   {252, 8},   {287, 8},
    {284, 30}, {282, 47}, {280, 67},  {275, 84},  {273, 111}, {265, 136},
    {235, 138}, {201, 140}, {163, 135}, {121, 135}, {79, 141}, {40, 142},
    {46, 116}, {58, 88},  {68, 61},   {79, 38},
}};

inline constexpr BoxPosition positionOfBox(int box) { return kBoxPositions[box - 1]; }

// Boxes 6, 12, 18 and 1 stand for categories 1, 2, 3 and 4.
inline constexpr std::optional<int> categoryOfBox(int box) {
    switch (box) {
        case 6: return 1;
        case 12: return 2;
        case 18: return 3;
        case 1: return 4;
        default: return std::nullopt;
    }
}

inline constexpr int kDieFaceX = 165;
inline constexpr int kDieFaceY = 72;

inline constexpr int forwardBox(int box, int roll) { return box + roll >= 23 ? box + roll - 22 : box + roll; }
inline constexpr int backwardBox(int box, int roll) { return box - roll <= 0 ? box - roll + 22 : box - roll; }

}  // namespace bc
