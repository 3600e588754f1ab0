// A question bank's source: a table of tab-separated columns, one question a
// line (lines starting with '#' are comments):
//
//   category, question, right answer, wrong answer, wrong answer,
//   KJV reference, phrase, difficulty
//
// The category is the board's part of the Bible the question comes from; it
// stays in the source, where the balance of a bank can be seen and tested
// (the game asks any question at any box).  The reference names one verse
// ("1 Samuel 17:49") and the phrase is words of that verse which state the
// answer; the tests look both up in the KJV text.  The difficulty (easy,
// middling or hard, judged by the rule in assets/README.md) also stays in the
// source: it keeps each bank's mix of easy and hard questions in sight and
// tested, and the game draws from the whole bank whatever it says.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bc::assets {

// What the question screen has room for: a question from column 3, an
// answer from column 8, of the 80 columns.
inline constexpr std::size_t kMaxQuestionLength = 78;
inline constexpr std::size_t kMaxAnswerLength = 73;

// The board's four categories, in the order of the books.
inline constexpr std::array<std::string_view, 4> kCategories = {"Law", "Prophets", "Gospels", "Letters"};

// How much of the Bible a player needs to know to answer, easiest first.
inline constexpr std::array<std::string_view, 3> kDifficulties = {"easy", "middling", "hard"};

struct QuestionSource {
    int line = 0;
    std::string category;
    std::string question;
    std::array<std::string, 3> answers;  // the right one first
    std::string reference;
    std::string phrase;
};

// Fails (SourceError) on a line that breaks the rules: eight columns, one of
// the categories and one of the difficulties above, plain printable ASCII
// without double quotes or outer blanks, the lengths above, three different
// answers.
std::vector<QuestionSource> readQuestionTable(const std::filesystem::path& file);

// The question file the game reads: one record a line, the four fields
// separated by commas, a field holding a comma in double quotes, CR LF line
// ends.
std::vector<std::uint8_t> encodeQuestionFile(const std::vector<QuestionSource>& questions);

}  // namespace bc::assets
