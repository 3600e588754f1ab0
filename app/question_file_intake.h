// A question file that a player gives the page, checked when it is chosen
// with the question check and the list converter: used as it is when the
// game reads it with no warning, converted when it reads as a question list
// (any editor's or a spreadsheet's comma-separated export), offered with its
// warnings when the game can read it as it is, and refused otherwise.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

// The name a player's file has on drive C:.
inline constexpr const char* kPlayersQuestionFile = "MY.TQZ";
// Far more than the largest file the game reads: 100 questions of whole rows.
inline constexpr std::size_t kMaxQuestionFileBytes = 1 << 20;

struct QuestionFileIntake {
    enum class Verdict { UsedAsItIs, Converted, OfferedWithWarnings, Refused };
    Verdict verdict = Verdict::Refused;
    // The file to put on drive C: (empty when refused) and the count to type
    // for it.
    std::string file;
    std::size_t questions = 0;
    // Converted: what the conversion changed.  Offered: the question check's
    // warnings.  Refused: why, in the converter's words (with the line and
    // column) or the game's.
    std::vector<std::string> notes;
};

// Checks `bytes` in `scratch`, a folder of its own, where it leaves a file
// named kPlayersQuestionFile.
QuestionFileIntake takeQuestionFile(std::string_view bytes, const std::filesystem::path& scratch);

// What a player types at the count prompt for a question file: the records
// the game reads from it (0 when it cannot be read).
std::size_t questionsInFile(const std::filesystem::path& file);

}  // namespace bc
