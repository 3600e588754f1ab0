/*
 * Reads a question file with the game's own field reader, lists its records and collects warnings
 * about what a player would see. scanFields first takes in the whole file, and the later steps
 * work on its FileScan alone. checkQuestionFile derives from it how many records the game would
 * read and how many of those the file holds; RecordChecker, checkWholeFile and checkCount then add
 * to one list of warnings. A refused count or a failed read ends the check before any record is
 * looked at. The second overload turns the result into text and an exit status.
 */
#include "checker/question_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "checker/field_looks.h"
#include "checker/line_counting_source.h"
#include "game/question_screen.h"
#include "pc/code_page_437.h"
#include "platform/screen/screen.h"
#include "platform/timing/random_generator.h"
#include "questions/question_bank.h"
#include "questions/question_file.h"

namespace bc {
namespace {

// Fields kept for the checks: one record more than the bank holds.
constexpr std::size_t kFieldsKept = (kMaxQuestions + 1) * kFieldsPerQuestion;

// Indexed from 1, like the field numbers RecordChecker uses; entry 0 only fills the gap.
constexpr const char* kFieldNames[kFieldsPerQuestion + 1] = {"", "the question", "the right answer", "wrong answer 1",
                                                             "wrong answer 2"};

struct FieldRead {
    std::string text;
    LineNumber line = 0;
};

// A line feed alone, which does not end a field: the field read across it.
struct BareLineFeed {
    LineNumber line = 0;     // the line it ends
    std::size_t field = 0;   // the field (counted from 0) it runs on
};

struct FileScan {
    std::vector<FieldRead> fields;  // the first kFieldsKept fields
    // Goes on counting past the kept fields, so it can exceed fields.size().
    std::size_t fieldCount = 0;     // all fields up to the end of the data
    std::optional<LineNumber> textBeyondKept;    // line of the first non-empty field not kept
    std::optional<LineNumber> textAfterEndMark;  // line of the first text after a byte 26
    std::optional<BareLineFeed> bareLineFeed;  // the first one in the data
};

bool isBlankOrLineEnd(int byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }

// Reads every field the game could read, as the game reads them.
FileScan scanFields(InputFile& file) {
    LineCountingSource in(file);
    FileScan scan;
    for (;;) {
        // Taken before the read, because afterwards the source already stands where the next field
        // begins.
        const LineNumber line = in.line();
        in.startField();
        std::string text;
        try {
            text = readTextField(in);
        } catch (const BasicError& error) {
            // Running out of data is the normal way out of the loop; another error goes on to
            // checkQuestionFile, which reports it.
            if (error.code() != static_cast<int>(ErrorCode::InputPastEndOfFile)) throw;
            break;
        }
        // A quoted field keeps its line feeds (the field's own warning names
        // them); any other line feed alone made the field run on.
        const auto keptLineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        // One line feed alone in the source and none in the text gives 1 > 0 and is recorded; one
        // kept in a quoted field gives 1 > 1 and is not. fieldCount has not been raised yet, so it
        // is this field's index from 0.
        if (!scan.bareLineFeed && in.bareLineFeeds() > keptLineFeeds) {
            scan.bareLineFeed = BareLineFeed{in.firstBareLineFeed(), scan.fieldCount};
        }
        if (scan.fieldCount++ < kFieldsKept) {
            scan.fields.push_back({std::move(text), line});
        } else if (!text.empty() && !scan.textBeyondKept) {
            scan.textBeyondKept = line;
        }
    }
    // If the data ended at a mark, the mark is still the next byte. Blanks, line ends and further
    // marks do not count as text, so padding after it gives no warning.
    if (in.peekByte() == kEndOfFileMark) {
        LineNumber line = in.line();
        // line is renewed only after the body has run, so inside the loop it is the line of the
        // byte just read, while in.line() may already be one further.
        for (int byte; (byte = in.readByte()) >= 0; line = in.line()) {
            if (!isBlankOrLineEnd(byte) && byte != kEndOfFileMark) {
                scan.textAfterEndMark = line;
                break;
            }
        }
    }
    return scan;
}

// The text as the screen shows it: code page 437, control codes as their
// pictures.
std::string shown(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127) {
            out.push_back(c);
        } else {
            appendUtf8(out, cp437ToUnicode(byte));
        }
    }
    return out;
}

// What printing a byte below 32 (or 127) does on the question screen.
std::string controlByteEffect(unsigned char byte) {
    switch (effectOfCode(byte)) {
        case CodeEffect::Bell: return "rings the bell";
        case CodeEffect::Tab: return "moves the cursor on to the next tab column";
        case CodeEffect::LineEnd: return "ends the line";
        case CodeEffect::Home: return "moves the cursor to the top left corner";
        case CodeEffect::Clear: return "clears the screen";
        case CodeEffect::CursorRight:
        case CodeEffect::CursorLeft:
        case CodeEffect::CursorUp:
        case CodeEffect::CursorDown: return "moves the cursor";
        case CodeEffect::Shows: break;
    }
    return "shows as the picture " + shown(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

// Appends to a vector it does not own, which has to outlive the checker. Its messages number
// records and fields from 1, while the array of fields it is given counts from 0.
class RecordChecker {
public:
    explicit RecordChecker(std::vector<QuestionFileWarning>& warnings) : warnings_(warnings) {}

    void check(int number, const FieldRead* fields) {
        for (int field = 1; field <= kFieldsPerQuestion; ++field) checkField(number, field, fields[field - 1]);
        const std::string& right = fields[1].text;
        for (int wrong = 3; wrong <= kFieldsPerQuestion; ++wrong) {
            const std::string& text = fields[wrong - 1].text;
            // Identical texts pass lookAlike as well, so this test has to come first to give the
            // graver message.
            if (text == right) {
                warn(number, wrong, fields[wrong - 1],
                     "is the same as the right answer: choosing it would be judged right");
            } else if (lookAlike(text, right)) {
                warn(number, wrong, fields[wrong - 1],
                     "is the same as the right answer but for the blanks around it: a player cannot tell them "
                     "apart");
            }
        }
        // If both wrong answers look like the right one, the loop above has already named each of
        // them, and this warning is left out.
        if (lookAlike(fields[3].text, fields[2].text) && !lookAlike(fields[2].text, right)) {
            warn(number, 4, fields[3], "is the same as wrong answer 1: a player sees two answers alike");
        }
    }

private:
    void checkField(int number, int field, const FieldRead& read) {
        const std::string& text = read.text;
        if (text.empty()) {
            warn(number, field, read,
                 "is empty: an empty line makes an empty field, and every later field moves one place on");
        } else if (onlyBlanks(text)) {
            warn(number, field, read, "holds only blanks: it shows as nothing");
        }
        const std::size_t room = field == 1 ? kQuestionRoom : kAnswerRoom;
        // A byte is one character to the game, so a letter saved as two bytes of UTF-8 counts as 2
        // here.
        if (text.size() > room) {
            warn(number, field, read,
                 "has " + std::to_string(text.size()) + " characters; " + std::to_string(room) + " fit on its row");
        }
        // The casts matter where char is signed: byte 130 would be -126 there and pass for a
        // control code. Only the first such byte is named.
        const auto control = std::find_if(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127;
        });
        if (control != text.end()) {
            const auto byte = static_cast<unsigned char>(*control);
            warn(number, field, read, "holds byte " + std::to_string(byte) + ", which " + controlByteEffect(byte),
                 true);
        }
        // The first sequence is enough for the warning. An é saved as UTF-8 is the bytes 195 and
        // 169, which code page 437 shows as ├⌐.
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (const std::size_t length = utf8SequenceLength(text, at)) {
                const std::string_view sequence = std::string_view(text).substr(at, length);
                warn(number, field, read,
                     "looks like UTF-8 text: the game shows each byte as a character of code page 437, so \"" +
                         std::string(sequence) + "\" shows as \"" + shown(sequence) +
                         "\"; save the file in code page 437");
                break;
            }
        }
    }

    void warn(int number, int field, const FieldRead& read, const std::string& problem, bool misread = false) {
        warnings_.push_back({"record " + std::to_string(number) + ", " + kFieldNames[field] + " (line " +
                            std::to_string(read.line) + ") " + problem, misread});
    }

    std::vector<QuestionFileWarning>& warnings_;
};

void printRecord(std::ostream& out, int number, const FieldRead* fields) {
    out << number << ". " << shown(fields[0].text) << "   (line " << fields[0].line << ")\n"
        << "   right: " << shown(fields[1].text) << '\n'
        << "   wrong: " << shown(fields[2].text) << '\n'
        << "   wrong: " << shown(fields[3].text) << '\n';
}

// "1 record", "2 records".
std::string recordsName(std::size_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

// The warnings about the file as a whole: records the game never reads.
void checkWholeFile(const FileScan& scan, std::size_t recordsRead, std::vector<QuestionFileWarning>& warnings) {
    // field counts from 0: with 2 records read, fields 0 to 7 matter, and a line feed in field 8
    // or later gives no warning.
    if (scan.bareLineFeed && scan.bareLineFeed->field < recordsRead * kFieldsPerQuestion) {
        const LineNumber line = scan.bareLineFeed->line;
        warnings.push_back({"line " + std::to_string(line) +
                           " ends with a line feed alone: the field runs on into line " + std::to_string(line + 1) +
                           "; save the file with CR LF line ends",
                            true});
    }
    const std::size_t wholeRecords = scan.fieldCount / kFieldsPerQuestion;
    const bool tooMany = wholeRecords > kMaxQuestions;
    if (tooMany) {
        warnings.push_back({"the file holds " + std::to_string(wholeRecords) + " records; the game reads at most " +
                           std::to_string(kMaxQuestions)});
    }
    // If the game reads its full number of records, the warning above already covers the rest. A
    // smaller count, say 50 with 120 records in the file, still gets this one, which names the
    // line where the unread text starts.
    if (!(tooMany && recordsRead == kMaxQuestions)) {
        // Only a fallback: a non-empty field among the kept ones stands earlier in the file and
        // replaces it. Empty fields are passed over, so empty lines at the end of a file give no
        // warning.
        std::optional<LineNumber> unread = scan.textBeyondKept;
        for (std::size_t i = recordsRead * kFieldsPerQuestion; i < scan.fields.size(); ++i) {
            if (!scan.fields[i].text.empty()) {
                unread = scan.fields[i].line;
                break;
            }
        }
        if (unread) {
            warnings.push_back({"the text from line " + std::to_string(*unread) + " on is never read: the game reads " +
                               recordsName(recordsRead) + " of 4 fields, and the file holds " +
                               std::to_string(scan.fieldCount) + " fields"});
        }
    }
    if (scan.textAfterEndMark) {
        warnings.push_back({"the text after the end mark (byte 26) on line " + std::to_string(*scan.textAfterEndMark) +
                           " is never read"});
    }
}

// The count as the shortest decimal that reads back as it.
std::string countName(float count) {
    char text[32];
    // Nine significant digits bring any finite float back exactly, so the loop needs no more. For
    // 2.5, one digit reads back as 2 and is not enough; two digits give 2.5.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(count));
        if (std::strtof(text, nullptr) == count) break;
    }
    return text;
}

// The game loads the records up to the count and draws record numbers from
// 1 to the count rounded up (1 for a count of 0): a count that is not a
// whole number, or 0, draws a record it never loaded.
void checkCount(float count, std::size_t recordsRead, std::vector<QuestionFileWarning>& warnings) {
    const auto highestDrawn = static_cast<std::size_t>(RandomGenerator::largestWhole(count));
    // A count of 3 loads 3 records and draws up to 3, so it passes. A count of 2.5 loads 2 but
    // draws up to 3, and 0 loads none but draws 1.
    if (highestDrawn <= recordsRead) return;
    const std::string loaded = recordsRead == 0 ? std::string("no record") : recordsName(recordsRead);
    warnings.push_back({"the count " + countName(count) + " loads " + loaded +
                       ", but the game draws record numbers up to " + std::to_string(highestDrawn) + ": record " +
                       std::to_string(highestDrawn) + " is never loaded and shows as an empty question"});
}

}  // namespace

QuestionFileCheck checkQuestionFile(const DosFiles& files, std::string_view path, std::optional<float> count,
                                    std::ostream* listing) {
    QuestionFileCheck check;
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too. The conversions to whole numbers further down rely on this.
    if (count && !(*count >= 0 && *count <= static_cast<float>(kMaxQuestions))) {
        check.error = "the game accepts a count from 0 to " + std::to_string(kMaxQuestions) + " and asks again for any other";
        return check;
    }
    FileScan scan;
    try {
        InputFile file = files.openTypedPath(path, kOpenQuestionFilePlace);
        file.setFailPlace(kReadQuestionFieldPlace);
        scan = scanFields(file);
    } catch (const BasicError& error) {
        check.error = describeFailure(error);
        return check;
    } catch (const std::bad_alloc&) {
        check.error = std::string(path) + ": " + errorMessage(static_cast<int>(ErrorCode::OutOfMemory));
        return check;
    }

    const std::size_t wholeRecords = scan.fieldCount / kFieldsPerQuestion;
    // A typed count loses its fraction and may ask for more than the file holds: 2.5 gives 2, and
    // 5 stays 5 with only 3 records there. Without a count, an incomplete last record drops out.
    const std::size_t recordsRead =
        count ? static_cast<std::size_t>(std::floor(*count)) : std::min<std::size_t>(wholeRecords, kMaxQuestions);
    // Bounds the loop below: at most kMaxQuestions and at most the whole records, so the fields it
    // indexes are among those kept.
    const std::size_t recordsPresent = std::min(recordsRead, wholeRecords);

    RecordChecker checker(check.warnings);
    for (std::size_t record = 1; record <= recordsPresent; ++record) {
        const FieldRead* fields = &scan.fields[(record - 1) * kFieldsPerQuestion];
        if (listing != nullptr) printRecord(*listing, static_cast<int>(record), fields);
        checker.check(static_cast<int>(record), fields);
    }
    // Gets recordsRead, not recordsPresent: if the count asks for too much, an incomplete last
    // record is not called unread, since the error below deals with it.
    checkWholeFile(scan, recordsRead, check.warnings);
    if (count) checkCount(*count, recordsRead, check.warnings);
    check.records = recordsRead;
    // With a count of 3 and 9 fields, 2 records are present, and the message says that record 3
    // needs field 2, as 9 % 4 + 1 is 2. The warnings gathered so far stay in the result beside the
    // error.
    if (recordsPresent < recordsRead) {
        check.error = std::string(path) + ": " + errorMessage(static_cast<int>(ErrorCode::InputPastEndOfFile)) +
                      " (record " + std::to_string(recordsPresent + 1) + " needs field " +
                      std::to_string(scan.fieldCount % kFieldsPerQuestion + 1) + ", but the file's data ends after " +
                      std::to_string(scan.fieldCount) + " fields)";
    }
    return check;
}

int checkQuestionFile(const DosFiles& files, std::string_view path, std::optional<float> count, std::ostream& out,
                      std::ostream& errors) {
    const QuestionFileCheck check = checkQuestionFile(files, path, count, &out);
    for (const QuestionFileWarning& warning : check.warnings) out << "warning: " << warning.text << '\n';
    // An error outweighs warnings: they are already printed, but the status is kCheckError and the
    // summary line is left out.
    if (check.error) {
        errors << *check.error << '\n';
        return kCheckError;
    }
    out << recordsName(check.records) << ", ";
    if (check.warnings.empty()) {
        out << "no warnings\n";
        return kCheckClean;
    }
    out << check.warnings.size() << (check.warnings.size() == 1 ? " warning\n" : " warnings\n");
    return kCheckWarnings;
}

}  // namespace bc
