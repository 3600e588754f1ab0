/*
 * Turns a list with one question a line, its fields separated by commas, into the text of a
 * question file. splitLines decodes the list into characters that carry their columns; each line
 * that is not blank then goes through splitFields, encodeField, checkField and writtenField. What
 * the question check would only warn of in a field is refused here with a QuestionListError that
 * names the line and mostly a column. The first error ends the conversion, so a partial file is
 * not returned.
 */
#include "checker/question_list.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "checker/field_looks.h"
#include "game/question_screen.h"
#include "pc/code_page_437.h"
#include "questions/question_bank.h"

namespace bc {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// One character of the list and the column it stands in.
struct Character {
    char32_t code;
    // Counted in characters from 1, not in bytes: an é typed in UTF-8 moves the next column on by
    // one.
    int column;
};

struct ListLine {
    int number;
    std::vector<Character> characters;
};

constexpr std::array<const char*, kFieldsPerQuestion> kFieldNames = {"the question", "the right answer",
                                                                      "wrong answer 1", "wrong answer 2"};

std::string unicodeName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// "'é' (U+00E9)", or the code alone for a character that does not print.
std::string described(char32_t c) {
    if (c < 32 || c == 127) return unicodeName(c);
    std::string text = "'";
    appendUtf8(text, c);
    return text + "' (" + unicodeName(c) + ")";
}

// The list's characters, split into lines at CR LF, LF or CR.
std::vector<ListLine> splitLines(std::string_view list) {
    std::u32string text;
    if (const auto utf8 = decodeUtf8(list)) {
        text = *utf8;
        // Left in place, the mark would become part of the first line's text and put its columns
        // off by one.
        if (!text.empty() && text.front() == kByteOrderMark) text.erase(0, 1);
    } else {
        // Not UTF-8: one byte a character of code page 437, control codes as such.
        for (const char c : list) {
            const auto byte = static_cast<unsigned char>(c);
            // Control bytes keep their own codes, because as pictures CR, LF and tab would no
            // longer be known as line ends and blanks.
            text.push_back(byte < 32 || byte == 127 ? char32_t{byte} : cp437ToUnicode(byte));
        }
    }
    // Starts with one line, so even an empty list has one. A list that closes with a line end gets
    // an empty last line, which convertQuestionList passes over.
    std::vector<ListLine> lines{{1, {}}};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back({lines.back().number + 1, {}});
            continue;
        }
        ListLine& line = lines.back();
        line.characters.push_back({c, static_cast<int>(line.characters.size()) + 1});
    }
    return lines;
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t'; }

struct Field {
    std::vector<Character> characters;
    int column;  // where the field starts
};

// The comma-separated fields of one line, without their quotes and outer blanks.
std::vector<Field> splitFields(const ListLine& line) {
    const std::vector<Character>& in = line.characters;
    std::vector<Field> fields;
    std::size_t i = 0;
    // Each pass reads one field and stops at a comma or at the end of the line. A comma at the
    // very end starts one more pass, so a,b,c, gives four fields, the last one empty.
    for (;;) {
        while (i < in.size() && isBlank(in[i].code)) ++i;
        Field field{{}, i < in.size() ? in[i].column : static_cast<int>(in.size()) + 1};
        if (i < in.size() && in[i].code == '"') {
            const int opened = in[i].column;
            for (++i;; ++i) {
                if (i == in.size()) {
                    throw QuestionListError(line.number, opened, "the quote opened here is not closed on its line");
                }
                if (in[i].code == '"') {
                    // Of two quotes in a row the first is stored and i moves to the second, which
                    // the loop's own step then passes: "say ""hi""" becomes say "hi".
                    if (i + 1 < in.size() && in[i + 1].code == '"') {
                        field.characters.push_back(in[i++]);  // a quote written twice
                        continue;
                    }
                    break;
                }
                field.characters.push_back(in[i]);
            }
            for (++i; i < in.size() && isBlank(in[i].code); ++i) {
            }
            if (i < in.size() && in[i].code != ',') {
                throw QuestionListError(line.number, in[i].column,
                                        "text after a closing quote: a field in quotes ends at its quote");
            }
        } else {
            // A quote is an ordinary character here, since only one at the start of a field opens
            // quoted text: 5" pipe stays as typed.
            for (; i < in.size() && in[i].code != ','; ++i) field.characters.push_back(in[i]);
            while (!field.characters.empty() && isBlank(field.characters.back().code)) field.characters.pop_back();
        }
        fields.push_back(std::move(field));
        if (i == in.size()) return fields;
        ++i;  // the comma
    }
}

// The field's code page 437 bytes.
std::string encodeField(int lineNumber, const Field& field) {
    // Each character gives one byte or an error, so byte i belongs to character i. The messages
    // below and in writtenField rely on this to find the column.
    std::string bytes;
    for (const Character& c : field.characters) {
        const std::optional<std::uint8_t> code = unicodeToCp437(c.code);
        if (c.code < 32 || c.code == 127) {
            throw QuestionListError(lineNumber, c.column,
                                    "the control character " + described(c.code) + " cannot stand in a field");
        }
        if (!code) {
            throw QuestionListError(lineNumber, c.column,
                                    described(c.code) + " has no form in the PC character set (code page 437)");
        }
        // Here the character itself is no control character but its code is, as with ☺, which is
        // code 1.
        if (*code < 32 || *code == 127) {
            throw QuestionListError(lineNumber, c.column,
                                    described(c.code) + " is a control code of the PC character set, which the "
                                                        "screen would not show as it is");
        }
        bytes.push_back(static_cast<char>(*code));
    }
    // Characters that pass one by one can still join into UTF-8: ├ and ⌐ become the bytes 195 and
    // 169, which read as é. That shows only once the bytes stand side by side.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (const std::size_t length = utf8SequenceLength(bytes, at)) {
            std::string shown;
            for (std::size_t k = 0; k < length; ++k) appendUtf8(shown, field.characters[at + k].code);
            throw QuestionListError(lineNumber, field.characters[at].column,
                                    "'" + shown + "' would be bytes that read as UTF-8 text, which the question "
                                                  "check warns of");
        }
    }
    return bytes;
}

// The field as the game's reader takes it back unchanged: in quotes when it
// holds a comma, begins with a quote or begins or ends with a blank (which
// the reader drops from a field without quotes), and then it cannot hold a
// quote.
std::string writtenField(int lineNumber, const Field& field, const std::string& bytes) {
    // front and back need a text that is not empty; checkField has refused empty ones before this
    // runs. The field Yes, sir gets quotes and 5" pipe does not, while 5", 6" needs them but holds
    // a quote and is refused.
    const bool needsQuotes = bytes.find(',') != std::string::npos || bytes.front() == '"' || bytes.front() == ' ' ||
                             bytes.back() == ' ';
    if (!needsQuotes) return bytes;
    const auto quote = bytes.find('"');
    if (quote != std::string::npos) {
        throw QuestionListError(lineNumber, field.characters[quote].column,
                                "a field that holds a comma, begins with a double quote, or begins or ends with a "
                                "blank cannot hold a double quote: the game's file would end the field there");
    }
    return '"' + bytes + '"';
}

// What the check would warn of in field `f` of a question, as the game reads
// it (the bytes of the fields up to it): an empty or blank field, one too
// long for its row, and two answers that look alike.
void checkField(int lineNumber, std::size_t f, const Field& field,
                const std::array<std::string, kFieldsPerQuestion>& bytes) {
    // Leaves by throwing, so a test below is reached only when those before it have passed.
    const auto refuse = [&](const std::string& problem) {
        throw QuestionListError(lineNumber, field.column, std::string(kFieldNames[f]) + " " + problem);
    };
    const std::size_t room = f == 0 ? kQuestionRoom : kAnswerRoom;
    if (bytes[f].empty()) refuse("is empty");
    // Only a field typed in quotes can fail here, since splitFields strips the outer blanks of the
    // others and leaves them empty.
    if (onlyBlanks(bytes[f])) refuse("holds only blanks");
    if (bytes[f].size() > room) {
        refuse("has " + std::to_string(bytes[f].size()) + " characters; " + std::to_string(room) + " fit on its row");
    }
    // Only the entries up to f are filled, so an answer is compared with earlier ones, not with
    // later ones.
    if (f < 2) return;
    if (bytes[f] == bytes[1]) refuse("is the same as the right answer");
    if (lookAlike(bytes[f], bytes[1])) refuse("is the same as the right answer but for the blanks around it");
    if (f == 3 && lookAlike(bytes[3], bytes[2])) refuse("is the same as wrong answer 1");
}

}  // namespace

std::string convertQuestionList(std::string_view list) {
    std::string file;
    int questions = 0;
    for (const ListLine& line : splitLines(list)) {
        bool blank = true;
        for (const Character& c : line.characters) blank = blank && isBlank(c.code);
        if (blank) continue;
        const std::vector<Field> fields = splitFields(line);
        if (fields.size() != kFieldsPerQuestion) {
            // Column 0 goes with errors about the line as a whole; real columns start at 1.
            throw QuestionListError(line.number, 0,
                                    std::to_string(fields.size()) +
                                        " fields: a line holds the question, the right answer and two wrong "
                                        "answers, separated by commas (a field holding a comma in double quotes)");
        }
        // Raised before the test, so the question numbered kMaxQuestions still passes and the next
        // is refused. Blank lines do not count.
        if (++questions > kMaxQuestions) {
            throw QuestionListError(line.number, 0,
                                    "more than " + std::to_string(kMaxQuestions) + " questions: the game reads at most " +
                                        std::to_string(kMaxQuestions));
        }
        std::array<std::string, kFieldsPerQuestion> bytes;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            bytes[f] = encodeField(line.number, fields[f]);
            checkField(line.number, f, fields[f], bytes);
        }
        // A second loop, so that a line is written only after all its fields have passed.
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f > 0) file += ',';
            file += writtenField(line.number, fields[f], bytes[f]);
        }
        // CR LF, because the game's reader runs on into the next line over a line feed alone.
        file += "\r\n";
    }
    // Empty if the list holds nothing but blank lines.
    return file;
}

}  // namespace bc
