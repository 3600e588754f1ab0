// The question file reader over arbitrary bytes with arbitrary counts, from
// -100 to 200 (fractions included), and the question-file check over the
// same file: the bank is filled, never past its 100 records, or the read
// stops with "Input past end of file"; the check ends with one of its three
// statuses, and with one line of error exactly when the game would stop or
// the count is one the game refuses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "checker/question_check.h"
#include "fuzz/work_folder.h"
#include "platform/core/errors.h"
#include "questions/question_file.h"

namespace {

const std::filesystem::path& workFolder() { return bc::fuzz::workFolder("questions"); }

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "question file: %s\n", what);
    std::abort();
}

// Loads as the game does; false when the load stopped with its error.
bool loadChecked(const bc::DosFiles& files, float count) {
    bc::QuestionBank bank;
    try {
        bc::loadQuestionBank(files, "q.tqz", count, bank);
    } catch (const bc::BasicError& error) {
        if (error.code() != static_cast<int>(bc::ErrorCode::InputPastEndOfFile)) breach("a load failed otherwise");
        return false;
    }
    // Records beyond the count, and beyond the bank's 100, were never read: they stay empty.
    const int read = static_cast<int>(std::clamp(std::floor(count), 0.0f, static_cast<float>(bc::kMaxQuestions)));
    for (int record = read + 1; record <= bc::kMaxQuestions; ++record) {
        for (int field = 1; field <= bc::kFieldsPerQuestion; ++field) {
            if (!bank.field(record, field).empty()) breach("a record past the count was filled");
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the count in halves, or (at their top value) no count for the check.
    const int halves = (data[0] | data[1] << 8) % 602;
    const float count = static_cast<float>(halves - 200) / 2.0f;
    const std::optional<float> checkCount = halves == 601 ? std::nullopt : std::optional(count);
    std::ofstream(workFolder() / "q.tqz", std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    bc::DosFiles files(bc::FileLocations{workFolder(), std::nullopt, workFolder()});
    const bool loaded = loadChecked(files, count);

    std::ostringstream report, errors;
    const int status = bc::checkQuestionFile(files, "q.tqz", checkCount, report, errors);
    if (status != bc::kCheckClean && status != bc::kCheckWarnings && status != bc::kCheckError) {
        breach("the check ended with a status of its own");
    }
    if (!report.str().empty() && report.str().back() != '\n') breach("the check's report is not whole lines");
    const std::string error = errors.str();
    const bool oneLine = !error.empty() && error.find('\n') == error.size() - 1;
    if ((status == bc::kCheckError) ? !oneLine : !error.empty()) breach("the check's error is not one line of an error");
    if (checkCount) {
        const bool refused = count < 0 || count > static_cast<float>(bc::kMaxQuestions);
        if ((status == bc::kCheckError) != (refused || !loaded)) {
            breach("the check and the game disagree on whether the file can be played");
        }
    }
    return 0;
}
