// Question files that are cut off or hold odd bytes: an end mark at every
// position of a small file, bytes 0 and lone carriage returns where the
// syntax does not expect them, and long runs of the bytes it drops or skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "questions/question_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/memory_bytes.h"

namespace bc {
namespace {

using namespace std::string_literals;
using Fields = std::vector<std::string>;

// The fields a stream holds, read until the read that must fail with
// "Input past end of file".
Fields fieldsUpToThePastEnd(std::string_view bytes) {
    test::MemoryBytes in(bytes);
    Fields fields;
    for (;;) {
        try {
            fields.push_back(readTextField(in));
        } catch (const BasicError& error) {
            EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::InputPastEndOfFile));
            return fields;
        }
        // Each field takes a byte at least.
        if (fields.size() > bytes.size()) {
            ADD_FAILURE() << "more fields than bytes";
            return fields;
        }
    }
}

// One record: an unquoted field, a quoted one holding a lone carriage
// return, one after a byte 0, and one after a blank and a tab with a
// trailing blank.
const std::string kRecord = "q,\"x\ry\"\r\n\0z, \tw "s;

// The fields read when a byte 26 stands before byte `at` of kRecord.
struct MarkCase {
    std::size_t at;
    Fields fields;
};

const std::vector<MarkCase> kMarkCases = {
    {0, {}},
    {1, {"q"}},
    {2, {"q"}},                       // after the comma: nothing more
    {3, {"q", ""}},                   // an open quote at the end is an empty field
    {4, {"q", "x"}},
    {5, {"q", "x\r"}},
    {6, {"q", "x\ry"}},               // no closing quote needed
    {7, {"q", "x\ry"}},
    {8, {"q", "x\ry"}},               // a return without its line feed
    {9, {"q", "x\ry"}},
    {10, {"q", "x\ry", ""}},          // a byte 0 alone is an empty field
    {11, {"q", "x\ry", "z"}},
    {12, {"q", "x\ry", "z"}},
    {13, {"q", "x\ry", "z"}},         // a blank alone is no field
    {14, {"q", "x\ry", "z", ""}},     // a tab alone is an empty field
    {15, {"q", "x\ry", "z", "w"}},
    {16, {"q", "x\ry", "z", "w"}},
};

TEST(QuestionFileEndMark, AtEveryPositionTheDataEndsThere) {
    ASSERT_EQ(kMarkCases.size(), kRecord.size() + 1);
    for (const MarkCase& c : kMarkCases) {
        const std::string marked = kRecord.substr(0, c.at) + "\x1a" + kRecord.substr(c.at) + "more,fields";
        EXPECT_EQ(fieldsUpToThePastEnd(marked), c.fields) << "end mark at " << c.at;
    }
}

// Read as a file of one record: the record loads when all four fields stand
// before the mark, and otherwise the load stops with "Input past end of file".
TEST(QuestionFileEndMark, AOneRecordFileLoadsOnlyWhenAllFourFieldsStandBeforeIt) {
    test::TempFolder folder;
    const DosFiles files(FileLocations{folder.root(), std::nullopt, folder.root()});
    for (const MarkCase& c : kMarkCases) {
        folder.write("one.tqz", kRecord.substr(0, c.at) + "\x1a" + kRecord.substr(c.at));
        QuestionBank bank;
        try {
            loadQuestionBank(files, "one.tqz", 1, bank);
            ASSERT_EQ(c.fields.size(), 4u) << "loaded with the end mark at " << c.at;
            for (int field = 1; field <= 4; ++field) EXPECT_EQ(bank.field(1, field), c.fields[field - 1]) << c.at;
        } catch (const BasicError& error) {
            EXPECT_LT(c.fields.size(), 4u) << "refused with the end mark at " << c.at;
            EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::InputPastEndOfFile)) << c.at;
        }
    }
}

struct OddBytesCase {
    const char* what;
    std::string bytes;
    Fields fields;
};

TEST(QuestionFileOddBytes, BytesZeroAndLoneReturnsWhereTheSyntaxDoesNotExpectThem) {
    const std::vector<OddBytesCase> cases = {
        {"only bytes 0 in a field", "\0\0\0,x"s, {"", "x"}},
        {"a byte 0 before a quote makes the quote ordinary", "\0\"a,b\""s, {"\"a", "b\""}},
        {"a byte 0 between blanks and a quote", "  \0\"a\""s, {"\"a\""}},
        {"a byte 0 right after the closing quote begins the next field", "\"a\"\0b,c"s, {"a", "b", "c"}},
        {"a byte 0 alone at the end", "a,\0"s, {"a", ""}},
        {"a byte 0 between return and line feed", "a\r\0\nb"s, {"a", "b"}},
        {"lone returns inside quotes are kept", "\"\r\r\",x", {"\r\r", "x"}},
        {"a lone return first is an empty field", "\rx", {"", "x"}},
        {"a lone return after blanks is an empty field", "   \rx", {"", "x"}},
        {"returns alone make empty fields", "\r\r\r", {"", "", ""}},
        {"a return after a comma is an empty field", "a,\rb", {"a", "", "b"}},
        {"a return after the closing quote and blanks", "\"a\"   \r\nb", {"a", "b"}},
        {"return, return, line feed", "a\r\r\nb", {"a", "", "b"}},
    };
    for (const OddBytesCase& c : cases) EXPECT_EQ(fieldsUpToThePastEnd(c.bytes), c.fields) << c.what;
}

// Long runs of the bytes that are skipped, dropped or kept read in one pass
// (a quadratic reader would take seconds here), up to the longest field.
TEST(QuestionFileOddBytes, LongRunsOfSkippedDroppedAndKeptBytes) {
    constexpr std::size_t kRun = 32'766;
    const std::string zeros(kRun, '\0');
    const std::vector<OddBytesCase> cases = {
        {"blanks before a field", std::string(kRun, ' ') + "x", {"x"}},
        {"blanks then the end", std::string(kRun, ' '), {}},
        {"tabs and blanks around a field", std::string(kRun / 2, '\t') + "x" + std::string(kRun / 2, ' ') + ",y", {"x", "y"}},
        {"bytes 0, unquoted", zeros + ",y", {"", "y"}},
        {"bytes 0, quoted", "\"" + zeros + "\",y", {"", "y"}},
        {"line feeds are dropped", std::string(kRun, '\n') + "x,y", {"x", "y"}},
        {"line feed and return pairs are dropped", [] {
             std::string pairs;
             for (std::size_t i = 0; i < kRun / 2; ++i) pairs += "\n\r";
             return pairs + "x";
         }(), {"x"}},
        {"commas inside quotes", "\"" + std::string(kRun, ',') + "\"", {std::string(kRun, ',')}},
        {"returns inside quotes", "\"" + std::string(kRun, '\r') + "\",y", {std::string(kRun, '\r'), "y"}},
        {"a quote opened and never closed", "\"" + std::string(kRun, 'q'), {std::string(kRun, 'q')}},
        {"blanks inside quotes are kept", "\"" + std::string(kRun, ' ') + "\"", {std::string(kRun, ' ')}},
    };
    for (const OddBytesCase& c : cases) EXPECT_EQ(fieldsUpToThePastEnd(c.bytes), c.fields) << c.what;
}

// A field may take 32,767 bytes of the file, the longest text a string
// holds, skipped and dropped bytes included; one more is "Out of memory",
// so no file makes the reader run on for ever.
TEST(QuestionFileOddBytes, AFieldLongerThanAStringHoldsIsOutOfMemory) {
    struct LengthCase {
        const char* what;
        std::string bytes;
        bool fits;
    };
    constexpr std::size_t kMost = 32'767;
    const std::vector<LengthCase> cases = {
        {"text", std::string(kMost, 'x') + ",y", true},
        {"text one too long", std::string(kMost + 1, 'x') + ",y", false},
        {"quoted text", "\"" + std::string(kMost, 'x') + "\",y", true},
        {"quoted text one too long", "\"" + std::string(kMost + 1, 'x') + "\",y", false},
        {"quoted text never closed", "\"" + std::string(kMost + 1, 'x'), false},
        {"blanks before text", std::string(kMost - 1, ' ') + "x", true},
        {"blanks before text one too many", std::string(kMost, ' ') + "x", false},
        {"bytes 0", std::string(kMost + 1, '\0'), false},
        {"line feeds", std::string(kMost + 1, '\n') + "x", false},
    };
    for (const LengthCase& c : cases) {
        test::MemoryBytes in(c.bytes);
        try {
            const std::string field = readTextField(in);
            EXPECT_TRUE(c.fits) << c.what;
            EXPECT_LE(field.size(), kMost) << c.what;
        } catch (const BasicError& error) {
            EXPECT_FALSE(c.fits) << c.what;
            EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::OutOfMemory)) << c.what;
        }
    }
}

// A huge file of zero bytes (sparse, so it costs no disk) ends as soon as
// its first field is too long, not after reading it all.
TEST(QuestionFileOddBytes, AFourGigabyteFileOfZeroBytesEndsAtOnce) {
    const test::TempFolder folder;
    const std::filesystem::path huge = folder.root() / "huge.tqz";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, std::uintmax_t{4} << 30);
    const DosFiles files(FileLocations{folder.root(), std::nullopt, folder.root()});
    QuestionBank bank;
    try {
        loadQuestionBank(files, "huge.tqz", 1, bank);
        ADD_FAILURE() << "the file loaded";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::OutOfMemory));
    }
}

}  // namespace
}  // namespace bc
