/*
 * Decides what becomes of a question file held in memory. takeQuestionFile first checks the bytes
 * unchanged, then runs them through the list converter and checks that result, and at last falls
 * back on the first check if its warnings are mild. Each check goes through a real file, because
 * checkQuestionFile reads by name from a folder. The two checks write the same scratch file, one
 * after the other.
 */
#include "app/question_file_intake.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "checker/question_check.h"
#include "checker/question_list.h"
#include "pc/code_page_437.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

QuestionFileCheck checkFileIn(const fs::path& folder, std::string_view name) {
    const DosFiles files(FileLocations{folder, folder, folder});
    return checkQuestionFile(files, name, std::nullopt, nullptr);
}

// Failing to open, write or close the file comes back as a check with an error and 0 records, so
// callers treat it like a file that cannot be read. fclose is tested too, as buffered bytes may
// reach the disk only then.
QuestionFileCheck checkBytes(std::string_view bytes, const fs::path& scratch) {
    std::error_code error;
    fs::create_directories(scratch, error);
    std::FILE* file = std::fopen((scratch / kPlayersQuestionFile).c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr && std::fclose(file) != 0) return {0, {}, std::string("the file could not be kept for its check")};
    if (!written) return {0, {}, std::string("the file could not be kept for its check")};
    return checkFileIn(scratch, kPlayersQuestionFile);
}

// What converting a list changes, as the player would see it.
std::vector<std::string> conversionNotes(std::string_view list) {
    // The notes are worked out from the list as it was given, not by comparing it with the result.
    std::vector<std::string> notes;
    bool bareLineEnd = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Looks for either half of a CR LF standing alone: in "a\r\nb\n" the second line feed
        // follows b, so it counts.
        if (list[i] == '\n' && (i == 0 || list[i - 1] != '\r')) bareLineEnd = true;
        if (list[i] == '\r' && (i + 1 == list.size() || list[i + 1] != '\n')) bareLineEnd = true;
    }
    if (bareLineEnd) notes.emplace_back("its line ends are now CR LF, as the game reads them");
    const bool nonAscii = std::any_of(list.begin(), list.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Bytes from 0x80 up that do not decode as UTF-8 get no note.
    if (nonAscii && decodeUtf8(list)) notes.emplace_back("its UTF-8 characters are now in the PC character set");
    if (list.find('"') != std::string_view::npos) notes.emplace_back("its quotes stand only where a field needs them");
    if (list.find("\n\n") != std::string_view::npos || list.find("\r\n\r\n") != std::string_view::npos) {
        notes.emplace_back("its blank lines are left out");
    }
    if (notes.empty()) notes.emplace_back("it is written as the game reads it");
    return notes;
}

bool misread(const QuestionFileCheck& check) {
    return std::any_of(check.warnings.begin(), check.warnings.end(),
                       [](const QuestionFileWarning& warning) { return warning.misread; });
}

QuestionFileIntake refused(std::string reason) {
    QuestionFileIntake intake;
    intake.notes.push_back(std::move(reason));
    return intake;
}

}  // namespace

QuestionFileIntake takeQuestionFile(std::string_view bytes, const fs::path& scratch) {
    using Verdict = QuestionFileIntake::Verdict;
    if (bytes.empty()) return refused("the file is empty");
    // A file of exactly 1048576 bytes still passes; one byte more is refused and told as 1024 KB.
    if (bytes.size() > kMaxQuestionFileBytes) {
        return refused("the file has " + std::to_string(bytes.size() / 1024) +
                       " KB; a question file of 100 questions is far smaller");
    }
    const QuestionFileCheck asItIs = checkBytes(bytes, scratch);
    if (!asItIs.error && asItIs.warnings.empty() && asItIs.records > 0) {
        return {Verdict::UsedAsItIs, std::string(bytes), asItIs.records, {}};
    }

    std::string converterRefusal;
    try {
        std::string converted = convertQuestionList(bytes);
        const QuestionFileCheck check = checkBytes(converted, scratch);
        if (check.records > 0 && !check.error) {
            // The notes take the original bytes, since the converted text no longer shows what was
            // changed.
            QuestionFileIntake intake{Verdict::Converted, std::move(converted), check.records, conversionNotes(bytes)};
            for (const QuestionFileWarning& warning : check.warnings) intake.notes.push_back(warning.text);
            return intake;
        }
        converterRefusal = "it holds no question";
    } catch (const QuestionListError& error) {
        converterRefusal = "line " + std::to_string(error.line);
        // Column 0 means that the error has no column, so only the line is named.
        if (error.column > 0) converterRefusal += ", column " + std::to_string(error.column);
        converterRefusal += std::string(": ") + error.what();
    }

    // Warnings are certain to exist here, or the first check would have returned. The scratch file
    // may hold the converted text by now, so the answer carries the original bytes itself.
    if (!asItIs.error && asItIs.records > 0 && !misread(asItIs)) {
        QuestionFileIntake intake{Verdict::OfferedWithWarnings, std::string(bytes), asItIs.records, {}};
        for (const QuestionFileWarning& warning : asItIs.warnings) intake.notes.push_back(warning.text);
        return intake;
    }
    return refused(converterRefusal);
}

std::size_t questionsInFile(const fs::path& file) {
    const QuestionFileCheck check = checkFileIn(file.parent_path(), file.filename().string());
    return check.error ? 0 : check.records;
}

}  // namespace bc
