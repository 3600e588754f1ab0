// The prepared text screens: each fills the 80-column screen, and the cells
// the game writes over are blank on the light grey it writes with.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data_files.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

// Every text screen of the game's data files.
const std::vector<std::string> kTextScreens = [] {
    // The list comes from the game's own table of data files, so a text screen added there is
    // tested without a change here. The suffix must match in its case too, and each name is copied
    // from its view into a string.
    std::vector<std::string> screens;
    for (const std::string_view name : data_files::kAll) {
        if (name.ends_with(".mmf")) screens.emplace_back(name);
    }
    return screens;
}();

class TextScreenTest : public DataFixture, public ::testing::WithParamInterface<std::string> {};

// A screen of 25 rows of 80 cells, at two bytes a cell, takes 25 * 80 * 2 = 4000 bytes, and the
// file is 7 bytes longer than that. Segment 0xB800 with offset 0 is the start of colour text
// display memory.
TEST_P(TextScreenTest, FillsThe80ColumnScreenFromDisplayMemory) {
    const MemoryImageHeader header = readHeader(GetParam());
    EXPECT_EQ(header.kind, 0xFD);
    EXPECT_EQ(header.segment, 0xB800);
    EXPECT_EQ(header.offset, 0);
    EXPECT_EQ(header.length, 4000);
    EXPECT_EQ(header.fileSize, 4007u);
}

TEST_P(TextScreenTest, IsAFinishedScreenOnLightGrey) {
    showText80();
    loadScreenImageFile(files, GetParam(), screen);
    int onGrey = 0;
    int written = 0;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TextCell cell = screen.cell(row, column);
            // Bits 4 to 6 of an attribute are the background and bit 7 the blink, so 0x70 and 0xF0
            // both count as grey here; the check of bit 7 below is what refuses 0xF0.
            onGrey += (cell.attribute >> 4 & 7) == 7;
            written += cell.character != ' ';
            EXPECT_EQ(cell.attribute & 0x80, 0) << "blinking cell at " << row << "," << column;
        }
    }
    EXPECT_GT(onGrey, 1500) << "most of the screen is light grey";
    EXPECT_GT(written, 300) << "the screen says something";
}

// Inside a frame the text keeps a margin of two blanks on both sides.
TEST_P(TextScreenTest, KeepsItsTextOffTheFrame) {
    constexpr std::uint8_t kDoubleVertical = 0xBA;
    showText80();
    loadScreenImageFile(files, GetParam(), screen);
    for (int row = 1; row <= 25; ++row) {
        // Only rows with the double line at both edges are checked. Corner rows, and screens
        // without such a frame, pass with nothing to compare.
        if (screen.cell(row, 1).character != kDoubleVertical || screen.cell(row, 80).character != kDoubleVertical) continue;
        for (const int column : {2, 3, 78, 79}) {
            EXPECT_EQ(screen.cell(row, column).character, ' ') << "row " << row << ", column " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, TextScreenTest, ::testing::ValuesIn(kTextScreens),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// Where the game writes: row, first and last column.
struct WrittenField {
    std::string screen;
    std::string what;
    int row, first, last;
};

// A name has ten columns on bible.mmf (61 to 70) and win.mmf (40 to 49); on quiz1.mmf the comma
// after it makes eleven, 3 to 13. Both ends of a range are included, so an answer has the 73
// columns from 8 to 80.
const std::vector<WrittenField> kWrittenFields{
    {"quiz1.mmf", "hearts", 8, 50, 53},
    {"quiz1.mmf", "name and comma", 12, 3, 13},
    // A question or answer too long for its row runs on from column 1.
    {"quiz1.mmf", "question", 13, 1, 80},
    {"quiz1.mmf", "final question", 14, 1, 80},
    {"quiz1.mmf", "answer A", 16, 8, 80},
    {"quiz1.mmf", "answer B", 19, 8, 80},
    {"quiz1.mmf", "answer C", 22, 8, 80},
    {"bible.mmf", "name", 12, 61, 70},
    {"win.mmf", "name", 15, 40, 49},
};

// GoogleTest finds this through the namespace of its argument, and a failure then names the field
// in words.
void PrintTo(const WrittenField& field, std::ostream* out) { *out << field.screen << " " << field.what; }

class WrittenFieldTest : public DataFixture, public ::testing::WithParamInterface<WrittenField> {};

TEST_P(WrittenFieldTest, IsBlankOnLightGrey) {
    const WrittenField& field = GetParam();
    showText80();
    loadScreenImageFile(files, field.screen, screen);
    for (int column = field.first; column <= field.last; ++column) {
        const TextCell cell = screen.cell(field.row, column);
        EXPECT_EQ(cell.character, ' ') << field.what << " at row " << field.row << ", column " << column;
        // The whole upper half of the attribute must be 7, so a blinking cell such as 0xF0 fails
        // here too.
        EXPECT_EQ(cell.attribute >> 4, 7) << field.what << " at row " << field.row << ", column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, WrittenFieldTest, ::testing::ValuesIn(kWrittenFields), [](const auto& info) {
    // Test names may hold only letters, digits and underscores: quiz1.mmf with "name and comma"
    // becomes quiz1_name_and_comma. No two fields may end up with the same name.
    std::string name = info.param.screen.substr(0, info.param.screen.find('.')) + "_" + info.param.what;
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
});

// A name the game writes after a label follows it with one blank.
TEST_F(DataFixture, ALabelEndsOneBlankBeforeTheNameAfterIt) {
    struct NameAfterLabel {
        std::string screen;
        int row, column;
    };
    for (const NameAfterLabel& name : {NameAfterLabel{"bible.mmf", 12, 61}, NameAfterLabel{"win.mmf", 15, 40}}) {
        showText80();
        loadScreenImageFile(files, name.screen, screen);
        // For win.mmf the name starts at column 40, so column 39 must be blank and column 38 must
        // not be; a second blank would fail here.
        EXPECT_NE(screen.cell(name.row, name.column - 2).character, ' ') << name.screen;
        EXPECT_EQ(screen.cell(name.row, name.column - 1).character, ' ') << name.screen;
    }
}

// Above each heart's column a line rises to the name of its category.
TEST_F(DataFixture, TheQuestionScreenNamesTheCategoryOfEachHeart) {
    constexpr std::uint8_t kVertical = 0xB3;
    constexpr std::uint8_t kCornerDownRight = 0xDA;
    const std::vector<std::pair<int, std::string>> hearts{{50, "Letters"}, {51, "Law"}, {52, "Gospels"}, {53, "Prophets"}};
    showText80();
    loadScreenImageFile(files, "quiz1.mmf", screen);
    for (const auto& [column, name] : hearts) {
        // Row 7 is just above the hearts in row 8. The walk climbs while it meets the vertical
        // line and stops at the first other character, which must be the corner; the bound keeps
        // it on the screen.
        int row = 7;
        while (row > 1 && screen.cell(row, column).character == kVertical) --row;
        ASSERT_EQ(screen.cell(row, column).character, kCornerDownRight) << "no line rises above column " << column;
        std::string after;
        for (int c = column + 1; c <= 80; ++c) after.push_back(static_cast<char>(screen.cell(row, c).character));
        // Horizontal strokes (0xC4) and blanks after the corner are skipped, and only as many
        // characters as the name has are compared, so the rest of the row does not matter.
        const std::size_t start = after.find_first_not_of("\xC4 ");
        EXPECT_EQ(after.compare(start, name.size(), name), 0) << "column " << column << " leads to \"" << after << "\"";
    }
}

// The answer letters stand before their rows, where the player looks for them.
TEST_F(DataFixture, TheQuestionScreenLabelsTheAnswerRows) {
    showText80();
    loadScreenImageFile(files, "quiz1.mmf", screen);
    const std::vector<std::pair<int, char>> letters{{16, 'A'}, {19, 'B'}, {22, 'C'}};
    for (const auto& [row, letter] : letters) {
        std::string before;
        // The answers begin at column 8, so the letter may stand in any of the seven columns
        // before it.
        for (int column = 1; column < 8; ++column) before.push_back(static_cast<char>(screen.cell(row, column).character));
        EXPECT_NE(before.find(letter), std::string::npos) << "row " << row << ": \"" << before << "\"";
    }
}

// The menu offers the four pages by their keys.
TEST_F(DataFixture, TheMenuOffersKeysOneToFour) {
    showText80();
    loadScreenImageFile(files, "first.mmf", screen);
    std::string text;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) text.push_back(static_cast<char>(screen.cell(row, column).character));
    }
    for (const std::string key : {"1 ", "2 ", "3 ", "4 "}) EXPECT_NE(text.find(key), std::string::npos) << key;
    EXPECT_NE(text.find("Any other key"), std::string::npos);
}

}  // namespace
}  // namespace bc::test
