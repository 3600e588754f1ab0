#include <gtest/gtest.h>

#include <string>

#include "hosts/screen_text/screen_text.h"
#include "pc/screen_sizes.h"

namespace bc {
namespace {

struct SpokenCase {
    const char* row;
    const char* spoken;
};

class SpokenRow : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenRow, SaysTheWordsWithoutTheFrames) { EXPECT_EQ(spokenRow(GetParam().row), GetParam().spoken); }

INSTANTIATE_TEST_SUITE_P(
    Rows, SpokenRow,
    testing::Values(
        // An answer in its frame keeps its letter.
        SpokenCase{" │ A │ Orpah                 ", "A Orpah"},
        SpokenCase{"║   Press A, B or C for your answer.      ┌──── Letters, top left   ║",
                   "Press A, B or C for your answer. Letters, top left"},
        // Frames alone, blanks alone and picture cells say nothing.
        SpokenCase{"╔══════════════════╗", ""}, SpokenCase{"                    ", ""},
        SpokenCase{"   \xEF\xBF\xBD\xEF\xBF\xBD█\xEF\xBF\xBD  ", ""},
        // A label among picture cells keeps its hearts.
        SpokenCase{"    \xEF\xBF\xBD\xEF\xBF\xBD♥ Letters      ♥ Law\xEF\xBF\xBD ", "♥ Letters ♥ Law"},
        // Hearts alone are no words, but a row of hearts and a name is.
        SpokenCase{"  ♥ ♥  ", ""}, SpokenCase{"Ann ♥ ♥", "Ann ♥ ♥"},
        // Letters beyond ASCII, and signs between words.
        SpokenCase{"  Zoé: 3 + 4 = 7?  ", "Zoé: 3 + 4 = 7?"},
        // Runs of blanks say one.
        SpokenCase{"Name?         x", "Name? x"}));

TEST(ScreenTextRows, ReadTheGraphicsGridAsText) {
    ScreenContents contents;
    contents.graphics = true;
    contents.columns = 40;
    contents.pixelBytes.assign(static_cast<std::size_t>(kGraphicsRowBytes) * kGraphicsHeight, 0);
    // A bar of pixel value 1 across the top cell row: no glyph.
    for (int x = 0; x < kGraphicsRowBytes; ++x) contents.pixelBytes[x] = 0x55;
    const auto rows = screenTextRows(contents);
    ASSERT_EQ(rows.size(), 25u);
    std::string pictureRow;
    for (int i = 0; i < 40; ++i) pictureRow += kNoGlyph;
    EXPECT_EQ(rows[0], pictureRow);
    EXPECT_EQ(rows[1], std::string(40, ' '));
    EXPECT_EQ(spokenRow(rows[0]), "");
}

}  // namespace
}  // namespace bc
