// The 40 box-drawing glyphs join: where two of them stand side by side or one
// above the other and both have a line of the same kind toward each other,
// the pixels on their facing edges are the same, so frames show no notch.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/font_8x8.h"

namespace bc::test {
namespace {

enum Line { kNone = 0, kSingle = 1, kDouble = 2 };

struct BoxGlyph {
    std::uint8_t code;
    Line up, down, left, right;
};

// Codes B3..DA by the lines they draw toward each edge.
const std::vector<BoxGlyph> kBoxGlyphs{
    {0xB3, kSingle, kSingle, kNone, kNone},     {0xB4, kSingle, kSingle, kSingle, kNone},
    {0xB5, kSingle, kSingle, kDouble, kNone},   {0xB6, kDouble, kDouble, kSingle, kNone},
    {0xB7, kNone, kDouble, kSingle, kNone},     {0xB8, kNone, kSingle, kDouble, kNone},
    {0xB9, kDouble, kDouble, kDouble, kNone},   {0xBA, kDouble, kDouble, kNone, kNone},
    {0xBB, kNone, kDouble, kDouble, kNone},     {0xBC, kDouble, kNone, kDouble, kNone},
    {0xBD, kDouble, kNone, kSingle, kNone},     {0xBE, kSingle, kNone, kDouble, kNone},
    {0xBF, kNone, kSingle, kSingle, kNone},     {0xC0, kSingle, kNone, kNone, kSingle},
    {0xC1, kSingle, kNone, kSingle, kSingle},   {0xC2, kNone, kSingle, kSingle, kSingle},
    {0xC3, kSingle, kSingle, kNone, kSingle},   {0xC4, kNone, kNone, kSingle, kSingle},
    {0xC5, kSingle, kSingle, kSingle, kSingle}, {0xC6, kSingle, kSingle, kNone, kDouble},
    {0xC7, kDouble, kDouble, kNone, kSingle},   {0xC8, kDouble, kNone, kNone, kDouble},
    {0xC9, kNone, kDouble, kNone, kDouble},     {0xCA, kDouble, kNone, kDouble, kDouble},
    {0xCB, kNone, kDouble, kDouble, kDouble},   {0xCC, kDouble, kDouble, kNone, kDouble},
    {0xCD, kNone, kNone, kDouble, kDouble},     {0xCE, kDouble, kDouble, kDouble, kDouble},
    {0xCF, kSingle, kNone, kDouble, kDouble},   {0xD0, kDouble, kNone, kSingle, kSingle},
    {0xD1, kNone, kSingle, kDouble, kDouble},   {0xD2, kNone, kDouble, kSingle, kSingle},
    {0xD3, kDouble, kNone, kNone, kSingle},     {0xD4, kSingle, kNone, kNone, kDouble},
    {0xD5, kNone, kSingle, kNone, kDouble},     {0xD6, kNone, kDouble, kNone, kSingle},
    {0xD7, kDouble, kDouble, kSingle, kSingle}, {0xD8, kSingle, kSingle, kDouble, kDouble},
    {0xD9, kSingle, kNone, kSingle, kNone},     {0xDA, kNone, kSingle, kNone, kSingle},
};

// The lit pixels along one edge of a glyph, as a bit per pixel.
std::uint8_t topEdge(std::uint8_t code) { return kFont8x8[code][0]; }
std::uint8_t bottomEdge(std::uint8_t code) { return kFont8x8[code][7]; }
std::uint8_t columnEdge(std::uint8_t code, int column) {
    std::uint8_t bits = 0;
    for (int row = 0; row < 8; ++row) bits |= ((kFont8x8[code][row] >> (7 - column)) & 1) << row;
    return bits;
}
std::uint8_t leftEdge(std::uint8_t code) { return columnEdge(code, 0); }
std::uint8_t rightEdge(std::uint8_t code) { return columnEdge(code, 7); }

TEST(BoxDrawingGlyphs, TheTableCoversAllFortyCodes) {
    ASSERT_EQ(kBoxGlyphs.size(), 40u);
    for (std::size_t i = 0; i < kBoxGlyphs.size(); ++i) EXPECT_EQ(kBoxGlyphs[i].code, 0xB3 + i);
}

TEST(BoxDrawingGlyphs, AnEdgeIsLitExactlyWhereALineLeavesIt) {
    for (const BoxGlyph& g : kBoxGlyphs) {
        EXPECT_EQ(topEdge(g.code) != 0, g.up != kNone) << std::hex << int(g.code) << " top";
        EXPECT_EQ(bottomEdge(g.code) != 0, g.down != kNone) << std::hex << int(g.code) << " bottom";
        EXPECT_EQ(leftEdge(g.code) != 0, g.left != kNone) << std::hex << int(g.code) << " left";
        EXPECT_EQ(rightEdge(g.code) != 0, g.right != kNone) << std::hex << int(g.code) << " right";
    }
}

TEST(BoxDrawingGlyphs, NeighboursSideBySideMeetOnTheirFacingEdges) {
    for (const BoxGlyph& left : kBoxGlyphs) {
        for (const BoxGlyph& right : kBoxGlyphs) {
            if (left.right == kNone || left.right != right.left) continue;
            EXPECT_EQ(rightEdge(left.code), leftEdge(right.code))
                << std::hex << int(left.code) << " beside " << int(right.code);
        }
    }
}

TEST(BoxDrawingGlyphs, NeighboursOneAboveTheOtherMeetOnTheirFacingEdges) {
    for (const BoxGlyph& upper : kBoxGlyphs) {
        for (const BoxGlyph& lower : kBoxGlyphs) {
            if (upper.down == kNone || upper.down != lower.up) continue;
            EXPECT_EQ(bottomEdge(upper.code), topEdge(lower.code))
                << std::hex << int(upper.code) << " above " << int(lower.code);
        }
    }
}

// A single and a double line look different where they reach an edge.
TEST(BoxDrawingGlyphs, SingleAndDoubleLinesDifferAtTheEdges) {
    EXPECT_NE(topEdge(0xB3), topEdge(0xBA));
    EXPECT_NE(leftEdge(0xC4), leftEdge(0xCD));
}

}  // namespace
}  // namespace bc::test
