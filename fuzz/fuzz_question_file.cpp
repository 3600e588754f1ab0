// The question file reader over arbitrary bytes with arbitrary counts: the
// bank is filled, or the read stops with "Input past end of file"; nothing
// else, and never a record past the bank.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/work_folder.h"
#include "platform/core/errors.h"
#include "questions/question_file.h"

namespace {

const std::filesystem::path& workFolder() { return bc::fuzz::workFolder("questions"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes give the count, in halves: 0 .. 100, fractions included.
    const float count = static_cast<float>((data[0] | data[1] << 8) % 201) / 2.0f;
    const auto file = workFolder() / "q.tqz";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 2),
                                                static_cast<std::streamsize>(size - 2));
    bc::DosFiles files(bc::FileLocations{workFolder(), std::nullopt, workFolder()});
    bc::QuestionBank bank;
    try {
        bc::loadQuestionBank(files, "q.tqz", count, bank);
    } catch (const bc::BasicError& error) {
        if (error.code() != static_cast<int>(bc::ErrorCode::InputPastEndOfFile)) std::abort();
        return 0;
    }
    // Records beyond the count were never read: they stay empty.
    const int read = static_cast<int>(std::floor(count));
    for (int record = read + 1; record <= bc::kMaxQuestions; ++record) {
        for (int field = 1; field <= 4; ++field) {
            if (!bank.field(record, field).empty()) std::abort();
        }
    }
    return 0;
}
