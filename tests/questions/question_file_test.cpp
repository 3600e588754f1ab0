/*
 * Exercises the question file reader at three levels: splitting a byte stream into fields, keeping
 * records in a bank, and loading a bank from a file on disk. The stream tests read bytes from
 * memory until a read fails, so they check both the fields and how the stream ends. The bank test
 * probes the index limits. The loading tests write small files to a temporary folder, load them by
 * DOS path, and compare the bank's contents or the error code and the place it was raised.
 */
#include "questions/question_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/memory_bytes.h"

namespace bc {
namespace {

using namespace std::string_literals;

// Every field the stream holds, and whether the read after the last one
// failed with "Input past end of file" (as it always must in the end).
struct FieldsRead {
    std::vector<std::string> fields;
    bool endedPastEnd = false;
};

// Reads until readTextField throws and keeps the fields gathered before that. The bounded loop
// turns a reader that never reaches the end into a test failure instead of a hang.
FieldsRead readAllFields(std::string_view bytes) {
    test::MemoryBytes in(bytes);
    FieldsRead read;
    // Each field takes at least one byte, so a stream holds at most as many
    // fields as bytes; one read more must fail.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        try {
            read.fields.push_back(readTextField(in));
        } catch (const BasicError& error) {
            // Another error code leaves the flag false, which the callers report as a failure.
            read.endedPastEnd = error.code() == static_cast<int>(ErrorCode::InputPastEndOfFile);
            EXPECT_EQ(error.place().segment, kReadQuestionFieldPlace.segment);
            EXPECT_EQ(error.place().offset, kReadQuestionFieldPlace.offset);
            return read;
        }
    }
    ADD_FAILURE() << "more fields than bytes";
    return read;
}

// Makes a list of fields readable and unambiguous in failure messages: the fields "a\r" and ""
// become [a<13>][], so empty fields and control bytes stay visible.
std::string shown(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields) {
        text += '[';
        // The byte must be unsigned: as a signed char, 0xE9 would be -23, fall below 32 and be
        // printed as a control code.
        for (unsigned char c : field) text += c < 32 ? "<" + std::to_string(c) + ">" : std::string(1, static_cast<char>(c));
        text += ']';
    }
    return text;
}

struct FieldCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> fields;
};

// Unquoted text ends at a comma or a carriage return, while a line feed inside it is dropped, so
// "c1\nq2" reads as "c1q2". It loses trailing blanks but keeps a trailing tab. A quote opens
// quoted text only as the first byte after blanks; after a tab it is ordinary. Quoted text keeps
// commas and line ends, and loses bytes 0.
TEST(ReadTextField, FieldSyntax) {
    // Literals with a byte 0 inside need the s suffix, since a plain literal would end there.
    // "\x1a" is kept apart from a following "a", which would otherwise be read as another hex
    // digit.
    const std::vector<FieldCase> cases = {
        {"one record per line, CR LF", "q1,a1,b1,c1\r\nq2,a2,b2,c2\r\n", {"q1", "a1", "b1", "c1", "q2", "a2", "b2", "c2"}},
        {"one field per line, CR LF", "q1\r\na1\r\nb1\r\nc1\r\n", {"q1", "a1", "b1", "c1"}},
        {"line feeds alone run the last field on", "q1,a1,b1,c1\nq2,a2,b2,c2\n", {"q1", "a1", "b1", "c1q2", "a2", "b2", "c2"}},
        {"last field without a line end", "a,b", {"a", "b"}},
        {"empty line is one empty field", "q\r\n\r\na\r\nb\r\n", {"q", "", "a", "b"}},
        {"empty fields between commas", ",,x,", {"", "", "x"}},
        {"blanks before a line end", "   \r\nx", {"", "x"}},
        {"lone carriage returns end fields", "a\rb\rc", {"a", "b", "c"}},
        {"a return after a dropped line feed is dropped", "a\n\rb,c", {"ab", "c"}},
        {"line feed, return, line feed", "a\n\r\nb", {"ab"}},
        {"a byte between line feed and return", "a\n\0\rb"s, {"a", "b"}},
        {"a line feed after the line end begins the next field", "a\r\n\nb", {"a", "b"}},
        {"a lone line feed is an empty field", "\n", {""}},
        {"unquoted trimming", "  \t a b \t  ,x", {"a b \t", "x"}},
        {"unquoted leading tabs and blanks", "\t\t x", {"x"}},
        {"quote after the first byte is ordinary", "a\"b\",c", {"a\"b\"", "c"}},
        {"quote after a tab is ordinary", "\t\"b\",c", {"\"b\"", "c"}},
        {"unquoted drops bytes 0", "a\0b,\0"s, {"ab", ""}},
        {"quoted keeps commas, blanks and line ends", "  \"  a, b\r\nc\n  \" , next", {"  a, b\r\nc\n  ", "next"}},
        {"quoted drops bytes 0", "\"a\0b\""s, {"ab"}},
        {"quoted empty", "\"\",x", {"", "x"}},
        {"quoted then a line end", "\"ab\"  \r\nx", {"ab", "x"}},
        {"quoted then a lone return", "\"ab\"\rx", {"ab", "x"}},
        {"quoted then a line feed", "\"ab\"\nx", {"ab", "x"}},
        {"quoted then another byte", "\"ab\"cd,e", {"ab", "cd", "e"}},
        {"quoted then another quote", "\"ab\"\"cd\"", {"ab", "cd"}},
        {"quoted without its closing quote", "\"abc, d", {"abc, d"}},
        {"end mark ends the data", "a,b\x1a,c,d", {"a", "b"}},
        {"end mark inside quotes", "\"ab\x1a\",c", {"ab"}},
        {"end mark after the quote", "\"ab\"  \x1a,c", {"ab"}},
        {"nothing", "", {}},
        {"blanks only", "    ", {}},
        {"end mark first", "\x1a" "a,b", {}},
        {"bytes above 127 are text", "\xE9\x81,\xFF", {"\xE9\x81", "\xFF"}},
    };
    for (const FieldCase& c : cases) {
        const FieldsRead read = readAllFields(c.bytes);
        EXPECT_EQ(shown(read.fields), shown(c.fields)) << c.what;
        EXPECT_TRUE(read.endedPastEnd) << c.what;
    }
}

// Fields up to the longest a string holds, 32,767 bytes with their blanks.
TEST(ReadTextField, ReadsFieldsOfTheLongestLength) {
    const std::string longest(32'767, 'x');
    // Two halves and the CR LF between them make 32,766 bytes inside the quotes.
    const std::string half(16'382, 'x');
    // With two blanks on each side this field takes 32,763 + 4 = 32,767 bytes of the stream.
    const std::string padded(32'763, 'x');
    const FieldsRead read = readAllFields(longest + "," + "\"" + half + "\r\n" + half + "\"\r\n" + "  " + padded + "  ");
    ASSERT_EQ(read.fields.size(), 3u);
    EXPECT_EQ(read.fields[0], longest);
    EXPECT_EQ(read.fields[1], half + "\r\n" + half);
    EXPECT_EQ(read.fields[2], padded);
}

// Random streams, made mostly of the bytes the syntax gives a meaning to:
// every read is a value or "Input past end of file", and the reading ends.
TEST(ReadTextField, AnyBytesReadAsFieldsOrPastTheEnd) {
    const std::string meaningful = "\",\r\n \t\0\x1a" "ab"s;
    // The seed is fixed and the standard defines the output of mt19937, so a failing stream comes
    // up again on the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 63, so empty streams occur too.
        std::string bytes(random() % 64, '\0');
        // About three bytes in four come from the meaningful set, the rest are arbitrary.
        for (char& c : bytes) c = random() % 4 ? meaningful[random() % meaningful.size()] : static_cast<char>(random());
        const FieldsRead read = readAllFields(bytes);
        EXPECT_TRUE(read.endedPastEnd) << shown({bytes});
        // The end mark is the end of the data: cutting the stream there
        // reads the same.
        const std::size_t mark = bytes.find('\x1a');
        if (mark != std::string::npos) {
            EXPECT_EQ(shown(readAllFields(bytes.substr(0, mark)).fields), shown(read.fields)) << shown({bytes});
        }
    }
}

// A well-formed file cut at every position reads as values up to the cut
// and then past the end; an end mark put at the cut reads the same.
TEST(ReadTextField, AFileCutAnywhereReadsUpToTheCut) {
    // The sample mixes plain and quoted fields, a trailing comma, an empty line, a tab before
    // text, and a byte 0 and a line end inside quotes. It has no end mark of its own, so the only
    // one is the mark put in at the cut.
    const std::string file =
        "Who built the ark?,Noah,Moses,David\r\n"
        "\"Who, in a basket, was found?\",\"Moses\" , Aaron ,\r\n"
        "\r\n\tJoshua\r\n"
        "\"unclosed\x00 quote\r\n,x\"\n"s;
    // Runs up to and including the size, so both the empty file and the whole one are tried.
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        const FieldsRead read = readAllFields(file.substr(0, cut));
        EXPECT_TRUE(read.endedPastEnd) << cut;
        // The rest of the file follows the mark, which shows that nothing behind it is read.
        const FieldsRead marked = readAllFields(file.substr(0, cut) + "\x1a" + file.substr(cut));
        EXPECT_EQ(shown(marked.fields), shown(read.fields)) << cut;
    }
}

TEST(QuestionBank, UnreadRecordsAreEmptyAndIndicesOutsideTheBankFail) {
    QuestionBank bank;
    // Record 100, field 4 is the last cell of the bank, so writing it proves the upper limits are
    // included.
    bank.setField(100, 4, "last");
    EXPECT_EQ(bank.field(100, 4), "last");
    EXPECT_EQ(bank.field(1, 1), "");
    // Records go from 1 to 100 and fields from 1 to 4; the pairs step just outside each limit, and
    // one has a negative record.
    for (auto [record, field] : std::vector<std::pair<int, int>>{{0, 1}, {101, 1}, {1, 0}, {1, 5}, {-1, 2}}) {
        try {
            bank.field(record, field);
            ADD_FAILURE() << record << "," << field;
        } catch (const BasicError& error) {
            EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::IllegalFunctionCall));
        }
        EXPECT_THROW(bank.setField(record, field, "x"), BasicError);
    }
}

// Loading from real files: a start folder holding the question files, and
// the data folder that drive C's TRIVIA stands for.
class LoadQuestionBankTest : public ::testing::Test {
protected:
    DosFiles files() const {
        return DosFiles(FileLocations{folder.root() / "data", std::nullopt, folder.root() / "start"});
    }

    // Loads, returning the error code or 0.
    int load(std::string_view path, float count, QuestionBank& bank) const {
        try {
            loadQuestionBank(files(), path, count, bank);
            return 0;
        } catch (const BasicError& error) {
            lastPlace = error.place();
            return error.code();
        }
    }

    // Record n holds Qn, An, Bn and Cn, so a cell's text tells which record and field it came
    // from.
    static std::string recordsText(int count, const char* lineEnd = "\r\n") {
        std::string text;
        for (int n = 1; n <= count; ++n) {
            const std::string number = std::to_string(n);
            text += "Q" + number + ",A" + number + ",B" + number + ",C" + number + lineEnd;
        }
        return text;
    }

    test::TempFolder folder;
    // Set by load only when it fails, so after a success it still holds the place of an earlier
    // failure. It is mutable because load is const.
    mutable FailPlace lastPlace;
};

TEST_F(LoadQuestionBankTest, OneRecordPerLineAndOneFieldPerLineGiveTheSameBank) {
    folder.write("start/lines.tqz", recordsText(3));
    std::string oneFieldPerLine = recordsText(3);
    // Searches from the start each time; a replacement removes one comma and adds none, so the
    // loop ends.
    for (std::size_t at; (at = oneFieldPerLine.find(',')) != std::string::npos;) oneFieldPerLine.replace(at, 1, "\r\n");
    folder.write("start/fields.tqz", oneFieldPerLine);
    QuestionBank byLine, byField;
    ASSERT_EQ(load("lines.tqz", 3, byLine), 0);
    // The name on disk is in lower case, so this also checks that the lookup ignores case.
    ASSERT_EQ(load("FIELDS.TQZ", 3, byField), 0);
    // Goes one record past the count of three, where both banks must still be empty.
    for (int record = 1; record <= 4; ++record) {
        for (int field = 1; field <= 4; ++field) EXPECT_EQ(byLine.field(record, field), byField.field(record, field));
    }
    EXPECT_EQ(byLine.field(2, 1), "Q2");
    EXPECT_EQ(byLine.field(3, 4), "C3");
    EXPECT_EQ(byLine.field(4, 1), "");
}

TEST_F(LoadQuestionBankTest, TheCountDecidesHowManyRecordsAreRead) {
    folder.write("start/q.tqz", recordsText(5));
    struct CountCase {
        float count;
        int recordsRead;
    };
    // The count is cut to a whole number, 2.5 to 2 and 0.99 to 0. A negative count or NAN reads
    // nothing and is no error.
    for (const CountCase& c : std::vector<CountCase>{
             {0, 0}, {-3, 0}, {0.99f, 0}, {1, 1}, {2.5f, 2}, {5, 5}, {NAN, 0}}) {
        // A new bank for each count, so records from an earlier round cannot hide a missing read.
        QuestionBank bank;
        ASSERT_EQ(load("q.tqz", c.count, bank), 0) << c.count;
        for (int record = 1; record <= 5; ++record) {
            EXPECT_EQ(bank.field(record, 1), record <= c.recordsRead ? "Q" + std::to_string(record) : "")
                << c.count << " record " << record;
        }
    }
}

TEST_F(LoadQuestionBankTest, TooFewFieldsStopWithInputPastEndOfFile) {
    folder.write("start/short.tqz", recordsText(2));
    // Only the record before the mark counts: asking for two fails although three more follow it,
    // and asking for one succeeds.
    folder.write("start/marked.tqz", recordsText(1) + "\x1a" + recordsText(3));
    QuestionBank bank;
    EXPECT_EQ(load("short.tqz", 3, bank), static_cast<int>(ErrorCode::InputPastEndOfFile));
    EXPECT_EQ(lastPlace.offset, kReadQuestionFieldPlace.offset);
    EXPECT_EQ(load("marked.tqz", 2, bank), static_cast<int>(ErrorCode::InputPastEndOfFile));
    EXPECT_EQ(load("marked.tqz", 1, bank), 0);
    // With line feeds alone, two lines hold only seven fields.
    folder.write("start/unix.tqz", recordsText(2, "\n"));
    // C1 and Q2 run together into one field, which leaves the second record one short of its four.
    EXPECT_EQ(load("unix.tqz", 2, bank), static_cast<int>(ErrorCode::InputPastEndOfFile));
}

TEST_F(LoadQuestionBankTest, ACountBeyondTheBankStopsAtItsLastRecord) {
    // The file has one record more than the bank. Reading on past record 100 would end in an
    // error, either from the bank's index check or from the end of the file.
    folder.write("start/many.tqz", recordsText(101));
    QuestionBank bank;
    ASSERT_EQ(load("many.tqz", 1000, bank), 0);
    EXPECT_EQ(bank.field(100, 4), "C100");
}

TEST_F(LoadQuestionBankTest, TheFileMustOpenEvenForACountOfNothing) {
    folder.write("data/BIBLE.TQZ", recordsText(100));
    // No file is written to the start folder in this test, so it has to be made explicitly.
    folder.makeFolder("start");
    QuestionBank bank;
    struct OpenCase {
        const char* path;
        ErrorCode error;
    };
    for (const OpenCase& c : std::vector<OpenCase>{{"missing.tqz", ErrorCode::FileNotFound},
                                                   {"nofolder\\q.tqz", ErrorCode::PathNotFound},
                                                   {"q?.tqz", ErrorCode::BadFileName},
                                                   {"c:\\trivia", ErrorCode::PathFileAccessError}}) {
        // With a count of 0 no field is read, so the error can only come from opening; the place
        // checked next confirms it.
        EXPECT_EQ(load(c.path, 0, bank), static_cast<int>(c.error)) << c.path;
        EXPECT_EQ(lastPlace.offset, kOpenQuestionFilePlace.offset) << c.path;
    }
    // The default path on drive C finds BIBLE.TQZ in the data folder, again whatever the case.
    ASSERT_EQ(load(kDefaultQuestionFile, kDefaultQuestionCount, bank), 0);
    EXPECT_EQ(bank.field(100, 1), "Q100");
}

// Two fields of the longest length: the second runs across the end of the
// first 64 KB read.
TEST_F(LoadQuestionBankTest, ReadsAFieldAcrossTheEndOfAReadChunk) {
    const std::string big(32'767, 'y');
    // The quoted field and its comma take 32,770 bytes, so the second field starts at offset
    // 32,770 and its last byte lies at 65,536, the first one beyond 64 KB.
    folder.write("start/big.tqz", "\"" + big + "\"," + big + ",c,d");
    QuestionBank bank;
    ASSERT_EQ(load("big.tqz", 1, bank), 0);
    EXPECT_EQ(bank.field(1, 1), big);
    EXPECT_EQ(bank.field(1, 2), big);
    // The short last field shows that reading stays in step after the boundary.
    EXPECT_EQ(bank.field(1, 4), "d");
}

}  // namespace
}  // namespace bc
