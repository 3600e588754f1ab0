/*
 * Pins down how a question list from a text editor becomes the comma-separated file the game
 * reads, or is refused with a line, a column and a message. Tables of cases give
 * convertQuestionList a list and compare either the exact bytes it returns or the
 * QuestionListError it throws. Two further tests take accepted files onward: one reads a file back
 * with readTextField, the other makes random lines, and both run checkQuestionFile on the result
 * in a temporary folder. Together they hold the converter and the check to one rule: what the
 * first accepts, the second finds clean.
 */
#include "checker/question_list.h"

#include <gtest/gtest.h>

#include <random>

#include <sstream>
#include <string>

#include "checker/question_check.h"
#include "questions/question_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/memory_bytes.h"

namespace bc {
namespace {

TEST(QuestionList, ListsFromAnyEditorGiveTheFileTheGameReadsAsWritten) {
    const struct {
        const char* what;
        // The accents are spelled as bytes, so the test does not depend on the encoding of the
        // source. The literal is split before "crit?" because c is a hex digit and would otherwise
        // be taken into the escape in front of it.
        std::string list;
        // The exact bytes expected, with CR LF after the last question even when the list has no
        // line end there. An accent shrinks from two UTF-8 bytes to one byte of code page 437, C3
        // A9 to 82 for instance, while a lone 82, which is not valid UTF-8, passes through
        // unchanged.
        std::string file;
    } cases[] = {
        {"line feeds", "Q1,A1,B1,C1\nQ2,A2,B2,C2\n", "Q1,A1,B1,C1\r\nQ2,A2,B2,C2\r\n"},
        {"CR LF", "Q1,A1,B1,C1\r\nQ2,A2,B2,C2\r\n", "Q1,A1,B1,C1\r\nQ2,A2,B2,C2\r\n"},
        {"carriage returns", "Q1,A1,B1,C1\rQ2,A2,B2,C2", "Q1,A1,B1,C1\r\nQ2,A2,B2,C2\r\n"},
        {"no line end at the end", "Q,A,B,C", "Q,A,B,C\r\n"},
        {"blank lines and outer blanks", "\n  \t\nQ? , A ,\tB\t, C  \n\n", "Q?,A,B,C\r\n"},
        {"UTF-8 accents", "Qui a \xC3\xA9" "crit?,Mo\xC3\xAF" "se,\xC3\x89lie,No\xC3\xA9\n",
         "Qui a \x82" "crit?,Mo\x8Bse,\x90lie,No\x82\r\n"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBFQ,A,B,C\n", "Q,A,B,C\r\n"},
        {"code page 437 bytes", "Caf\x82?,A,B,C\r\n", "Caf\x82?,A,B,C\r\n"},
        {"a comma in a field", "\"Which king, the son of David?\",Solomon,Saul,Jonah\n",
         "\"Which king, the son of David?\",Solomon,Saul,Jonah\r\n"},
        {"a doubled quote inside quotes", "\"Say \"\"amen\"\"\",A,B,C\n", "Say \"amen\",A,B,C\r\n"},
        {"a quote that needs no quotes", "He said \"go\",A,B,C\n", "He said \"go\",A,B,C\r\n"},
        {"quotes that are not needed", "\"Q\",\"A\",B,C\n", "Q,A,B,C\r\n"},
        // The game's reader drops the blanks around a field without quotes.
        {"blanks kept in quotes", "\" Q\",\"A  \",B,\" C \"\n", "\" Q\",\"A  \",B,\" C \"\r\n"},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(convertQuestionList(c.list), c.file) << c.what;
        } catch (const QuestionListError& error) {
            // A refusal becomes a failure that names the case, so the cases after it still run.
            ADD_FAILURE() << c.what << ": refused at " << error.line << ":" << error.column << ": " << error.what();
        }
    }
}

TEST(QuestionList, WhatTheGameCouldNotReadAsWrittenIsRefusedWithItsPlace) {
    const struct {
        const char* what;
        // Each list has one fault. The length cases are one character over the limit, 79 against
        // 78 and 74 against 73. In the last case the two characters are C3 and A9 in code page
        // 437, and those two bytes together are also the UTF-8 form of an accented e.
        std::string list;
        int line;
        // Counted from 1, or 0 when the number of fields is wrong and no single place is at fault.
        // A field in quotes is placed at its opening quote: in Q,A,"B "," B" the last field is at
        // 10, although its blank is at 11. An empty field is placed where its text would have
        // begun, so the second one in Q,,B,C is at 3.
        int column;
        std::string message;
    } cases[] = {
        {"a character with no PC form", "Q1,A1,B1,C1\nQ,A \xC5\x91,B,C\n", 2, 5,
         "'\xC5\x91' (U+0151) has no form in the PC character set (code page 437)"},
        {"a character the screen takes as a control code", "Q \xE2\x98\xBA,A,B,C", 1, 3,
         "'\xE2\x98\xBA' (U+263A) is a control code of the PC character set, which the screen would not show as "
         "it is"},
        {"a tab inside a field", "Q\tR,A,B,C", 1, 2, "the control character U+0009 cannot stand in a field"},
        {"three fields", "Q,A,B\n", 1, 0,
         "3 fields: a line holds the question, the right answer and two wrong answers, separated by commas (a "
         "field holding a comma in double quotes)"},
        {"a comma left unquoted", "Which king, the son of David?,Solomon,Saul,Jonah", 1, 0,
         "5 fields: a line holds the question, the right answer and two wrong answers, separated by commas (a "
         "field holding a comma in double quotes)"},
        {"an empty field", "Q,,B,C", 1, 3, "the right answer is empty"},
        {"a question too long", std::string(79, 'q') + ",A,B,C", 1, 1,
         "the question has 79 characters; 78 fit on its row"},
        {"an answer too long", "Q,A,B," + std::string(74, 'c'), 1, 7,
         "wrong answer 2 has 74 characters; 73 fit on its row"},
        {"a wrong answer equal to the right one", "Q,Same,Same,C", 1, 8,
         "wrong answer 1 is the same as the right answer"},
        {"a quote never closed", "\"Q,A,B,C\nQ,A,B,C", 1, 1, "the quote opened here is not closed on its line"},
        {"text after a closing quote", "\"Q\" and more,A,B,C", 1, 5,
         "text after a closing quote: a field in quotes ends at its quote"},
        {"a comma and a quote in one field", "\"Say \"\"yes, amen\"\"\",A,B,C", 1, 6,
         "a field that holds a comma, begins with a double quote, or begins or ends with a blank cannot hold a "
         "double quote: the game's file would end the field there"},
        {"a quote in a field that begins with a blank", "\" Say \"\"yes\"\"\",A,B,C", 1, 7,
         "a field that holds a comma, begins with a double quote, or begins or ends with a blank cannot hold a "
         "double quote: the game's file would end the field there"},
        // What the question check would warn of, on the fields as the game reads them.
        {"a quoted field of blanks", "Q,\"   \",B,C", 1, 3, "the right answer holds only blanks"},
        {"a wrong answer like the right one but for its blanks", "Who built the ark?,Noah,\"Noah \",Abraham", 1, 25,
         "wrong answer 1 is the same as the right answer but for the blanks around it"},
        {"a right answer like a wrong one but for its blanks", "Q,\" A\",B,A", 1, 10,
         "wrong answer 2 is the same as the right answer but for the blanks around it"},
        {"two wrong answers alike", "Q,A,B,B", 1, 7, "wrong answer 2 is the same as wrong answer 1"},
        {"two wrong answers alike but for their blanks", "Q,A,\"B \",\" B\"", 1, 10,
         "wrong answer 2 is the same as wrong answer 1"},
        {"characters that would read as UTF-8", "Q \xE2\x94\x9C\xE2\x8C\x90,A,B,C", 1, 3,
         "'\xE2\x94\x9C\xE2\x8C\x90' would be bytes that read as UTF-8 text, which the question check warns of"},
    };
    for (const auto& c : cases) {
        try {
            convertQuestionList(c.list);
            // Reached only when nothing was thrown; without it a list wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const QuestionListError& error) {
            EXPECT_EQ(error.line, c.line) << c.what;
            EXPECT_EQ(error.column, c.column) << c.what;
            // The expected message is a std::string, so this compares the text and not two
            // pointers.
            EXPECT_EQ(error.what(), c.message) << c.what;
        }
    }
}

TEST(QuestionList, AtMostTheQuestionsTheBankHolds) {
    std::string list;
    for (int n = 1; n <= kMaxQuestions; ++n) list += "Q" + std::to_string(n) + ",A,B,C\n";
    // The full bank must be accepted first, so that the refusal below can only come from the one
    // question more.
    EXPECT_NO_THROW(convertQuestionList(list));
    try {
        // The list already ends in a line feed, so the added one makes a blank line. That line is
        // no question but still counts as a line: the question after it stands on line
        // kMaxQuestions + 2, not + 1.
        convertQuestionList(list + "\nQ101,A,B,C\n");
        ADD_FAILURE() << "101 questions accepted";
    } catch (const QuestionListError& error) {
        EXPECT_EQ(error.line, kMaxQuestions + 2);
    }
}

// The file reads back field for field, and the check finds nothing to warn of.
TEST(QuestionList, TheFileReadsBackAsWrittenAndPassesTheCheck) {
    // Mixes LF, CR and CR LF in one list. Blanks around a field without quotes are dropped and
    // those inside quotes are kept. The doubled quotes around go stay doubled, because a pair
    // stands for one quote only inside a quoted field.
    const std::string list =
        "  Who built the ark? ,Noah,Moses,Abraham\n"
        "\"Which king, the son of David, built the temple?\",Solomon,Saul,\"Jonah, the prophet\"\n"
        "He said \"\"go\"\",Yes,No,Maybe\r"
        "\"  Who led Israel out of Egypt?\",Moses,\" Aaron\",\"Miriam \"\n"
        "Qui a \xC3\xA9" "crit?,Mo\xC3\xAF" "se,\xC3\x89lie,No\xC3\xA9\r\n";
    const std::vector<std::vector<std::string>> expected = {
        {"Who built the ark?", "Noah", "Moses", "Abraham"},
        {"Which king, the son of David, built the temple?", "Solomon", "Saul", "Jonah, the prophet"},
        {"He said \"\"go\"\"", "Yes", "No", "Maybe"},
        {"  Who led Israel out of Egypt?", "Moses", " Aaron", "Miriam "},
        {"Qui a \x82" "crit?", "Mo\x8Bse", "\x90lie", "No\x82"},
    };
    std::string file;
    try {
        file = convertQuestionList(list);
    } catch (const QuestionListError& error) {
        // FAIL leaves the test here, so the steps below never work on an empty file.
        FAIL() << error.line << ":" << error.column << ": " << error.what();
    }
    test::MemoryBytes in(file);
    for (const auto& record : expected) {
        for (const std::string& field : record) EXPECT_EQ(readTextField(in), field);
    }
    // -1 is the end of the bytes: nothing may follow the last field's line end.
    EXPECT_EQ(in.peekByte(), -1);

    test::TempFolder folder;
    folder.write("mine.tqz", file);
    // The folders given are both the temporary one, so the bare name mine.tqz leads to the file
    // just written.
    const DosFiles files(FileLocations{folder.root(), std::nullopt, folder.root()});
    std::ostringstream out, errors;
    EXPECT_EQ(checkQuestionFile(files, "mine.tqz", std::nullopt, out, errors), kCheckClean) << out.str() << errors.str();
}

// Lines made of the characters the list and the game's reader treat apart
// (blanks, commas, quotes): whatever the converter accepts passes the check,
// so that a player never meets a field the check would have warned of.
TEST(QuestionList, EveryListItAcceptsPassesTheCheck) {
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random(25);
    // Six letters, two blanks, a comma and a quote: a draw gives a letter 6 times in 10 and a
    // blank 2 times in 10. With so few letters and such short fields, equal answers and answers
    // differing only in blanks come up often.
    const std::string alphabet = "aabbcc  ,\"";
    // Gives an index from 0 to n - 1. n must be at least 1, since 0 - 1 would wrap round to the
    // largest std::size_t.
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    test::TempFolder folder;
    const DosFiles files(FileLocations{folder.root(), std::nullopt, folder.root()});
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string line;
        for (int field = 0; field < kFieldsPerQuestion; ++field) {
            if (field > 0) line += ',';
            std::string text;
            for (std::size_t length = 1 + pick(4); length > 0; --length) text += alphabet[pick(alphabet.size())];
            // About half the fields are put in quotes with their own quotes doubled, so a"b
            // becomes "a""b". The rest go in raw, where a comma splits the field and a quote may
            // open one that never closes.
            if (pick(2) == 0) {
                std::string quoted = "\"";
                for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                text = quoted + "\"";
            }
            line += text;
        }
        std::string file;
        try {
            file = convertQuestionList(line);
        } catch (const QuestionListError&) {
            // A refusal is a proper answer to a random line; only accepted lines have something to
            // prove.
            continue;
        }
        ++accepted;
        folder.write("mine.tqz", file);
        std::ostringstream out, errors;
        EXPECT_EQ(checkQuestionFile(files, "mine.tqz", std::nullopt, out, errors), kCheckClean)
            << line << "\n" << out.str() << errors.str();
    }
    // Keeps the test from passing emptily: if the converter refused nearly everything, the check
    // above would hardly have run.
    EXPECT_GT(accepted, 100);
}

}  // namespace
}  // namespace bc
