// The converter's list parser over arbitrary bytes, whether they read as
// UTF-8 or as code page 437, with any line ends: every list is converted or
// refused at a line it has and a column of that line, in one line of
// message.  A converted file is CR LF lines of at most 100 records without
// control codes, converts back to itself when its fields are written out as
// a list again, the game's reader takes every field as it was written, and
// the question check passes it without a warning.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "checker/question_check.h"
#include "checker/question_list.h"
#include "fuzz/work_folder.h"
#include "pc/code_page_437.h"
#include "platform/core/errors.h"
#include "questions/question_file.h"

namespace {

[[noreturn]] void breach(const std::string& what) {
    std::fprintf(stderr, "question list: %s\n", what.c_str());
    std::abort();
}

// The length of each line in characters (code points when the list is
// UTF-8, else bytes), the lines split at CR LF, LF or CR as the converter
// splits them.
std::vector<int> lineLengths(std::string_view list) {
    const bool utf8 = bc::decodeUtf8(list).has_value();
    std::vector<int> lengths{0};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < list.size() && list[i + 1] == '\n') ++i;
            lengths.push_back(0);
        } else if (!utf8 || (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++lengths.back();
        }
    }
    return lengths;
}

void checkRefusal(std::string_view list, const bc::QuestionListError& error) {
    const std::vector<int> lengths = lineLengths(list);
    if (error.line < 1 || error.line > static_cast<int>(lengths.size())) breach("a refusal at a line the list does not have");
    if (error.column < 0 || error.column > lengths[static_cast<std::size_t>(error.line - 1)] + 1) {
        breach("a refusal at a column its line does not have");
    }
    const std::string message = error.what();
    if (message.empty() || message.find_first_of("\r\n") != std::string::npos) breach("a refusal that is not one line");
}

// The fields of the converted file's records as written: a field stands in
// quotes, or runs to the next comma.
std::vector<std::vector<std::string>> writtenRecords(const std::string& file) {
    std::vector<std::vector<std::string>> records;
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t end = file.find("\r\n", at);
        if (end == std::string::npos) breach("a converted file whose last line has no CR LF");
        const std::string line = file.substr(at, end - at);
        std::vector<std::string>& fields = records.emplace_back();
        for (std::size_t i = 0;;) {
            std::size_t stop = 0;
            if (i < line.size() && line[i] == '"') {
                stop = line.find('"', i + 1);
                if (stop == std::string::npos) breach("a converted field whose quote is not closed");
                fields.push_back(line.substr(i + 1, stop - i - 1));
                ++stop;
                if (stop < line.size() && line[stop] != ',') breach("a converted field with text after its quote");
            } else {
                stop = std::min(line.find(',', i), line.size());
                fields.push_back(line.substr(i, stop - i));
            }
            if (stop >= line.size()) break;
            i = stop + 1;
        }
        at = end + 2;
    }
    return records;
}

// The records written out as a list again, in UTF-8, every field in quotes.
std::string asList(const std::vector<std::vector<std::string>>& records) {
    std::string list;
    for (const auto& fields : records) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            list += f > 0 ? ",\"" : "\"";
            for (const char c : fields[f]) {
                if (c == '"') list += '"';
                bc::appendUtf8(list, bc::cp437ToUnicode(static_cast<std::uint8_t>(c)));
            }
            list += '"';
        }
        list += '\n';
    }
    return list;
}

void checkConverted(const std::string& file) {
    for (std::size_t i = 0; i < file.size(); ++i) {
        const auto byte = static_cast<unsigned char>(file[i]);
        const bool lineEnd = (byte == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ||
                             (byte == '\n' && i > 0 && file[i - 1] == '\r');
        if ((byte < 32 || byte == 127) && !lineEnd) breach("a converted file with a control code");
    }
    const std::vector<std::vector<std::string>> records = writtenRecords(file);
    if (records.size() > static_cast<std::size_t>(bc::kMaxQuestions)) breach("more records than the bank holds");
    for (const auto& fields : records) {
        if (fields.size() != static_cast<std::size_t>(bc::kFieldsPerQuestion)) breach("a record of other than four fields");
    }
    try {
        if (bc::convertQuestionList(asList(records)) != file) breach("the converted file does not convert to itself");
    } catch (const bc::QuestionListError& error) {
        breach(std::string("the converted file, as a list, is refused: ") + error.what());
    }

    const std::filesystem::path& folder = bc::fuzz::workFolder("question-list");
    std::ofstream(folder / "q.tqz", std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    const bc::DosFiles files(bc::FileLocations{folder, std::nullopt, folder});
    bc::QuestionBank bank;
    try {
        bc::loadQuestionBank(files, "q.tqz", static_cast<float>(records.size()), bank);
    } catch (const bc::BasicError& error) {
        breach(std::string("the game cannot read the converted file: ") + error.what());
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        for (int f = 1; f <= bc::kFieldsPerQuestion; ++f) {
            if (bank.field(static_cast<int>(r) + 1, f) != records[r][static_cast<std::size_t>(f - 1)]) {
                breach("the game reads a field of the converted file otherwise than it was written");
            }
        }
    }
    std::ostringstream report, errors;
    const int status = bc::checkQuestionFile(files, "q.tqz", std::nullopt, report, errors);
    if (status != bc::kCheckClean) breach("the question check does not pass the converted file: " + report.str() + errors.str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    std::string file;
    try {
        file = bc::convertQuestionList(list);
    } catch (const bc::QuestionListError& error) {
        checkRefusal(list, error);
        return 0;
    }
    checkConverted(file);
    return 0;
}
