// The shipped question banks: read by the game's own reader each gives
// exactly the questions of its source table, each fitting its row with three
// different answers; the banks keep the board's categories in balance and
// their share of harder questions, share no question and no verse, and every
// question's reference and phrase are found in the King James Version text of
// the `bible` command, as is every word of its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/errors.h"
#include "questions/question_bank.h"
#include "checker/question_check.h"
#include "questions/question_file.h"
#include "tests/assets/data_fixture.h"

namespace bc::test {
namespace {

// SetUp demands this many rows of each source table, so the tests may turn a record number from 1
// to 100 into a table index without a range check of their own.
constexpr int kQuestionsPerBank = 100;

struct SourceQuestion {
    std::string category;
    std::vector<std::string> fields;  // question, right, wrong, wrong
    std::string reference;
    std::string phrase;
    std::string difficulty;
};

// The least share of a bank's questions, as a fraction.
struct Share {
    int parts;
    int of;
};

struct ShippedBank {
    std::string source;  // in assets/questions
    std::string file;    // in the data folder, as a player types it after c:\trivia\.
    std::map<std::string, int> questionsPerCategory;
    Share middlingOrHard;  // that are not easy
    Share hard;
};

const std::vector<ShippedBank> kShippedBanks = {
    {"bible.tsv", "Bible.tqz", {{"Law", 25}, {"Prophets", 25}, {"Gospels", 25}, {"Letters", 25}}, {1, 3}, {0, 1}},
    {"oldtest.tsv", "OLDTEST.TQZ", {{"Law", 50}, {"Prophets", 50}}, {1, 3}, {0, 1}},
    {"newtest.tsv", "NEWTEST.TQZ", {{"Gospels", 50}, {"Letters", 50}}, {1, 3}, {0, 1}},
    {"expert.tsv", "EXPERT.TQZ", {{"Law", 25}, {"Prophets", 25}, {"Gospels", 25}, {"Letters", 25}}, {1, 3}, {1, 2}},
};

const std::vector<std::string> kDifficulties = {"easy", "middling", "hard"};

// The books of each category, in the order of the King James Version.
const std::map<std::string, std::vector<std::string>> kBooksOfCategory = {
    {"Law", {"Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy"}},
    {"Prophets", {"Joshua",   "Judges", "Ruth",     "1 Samuel", "2 Samuel",     "1 Kings",         "2 Kings",
                  "1 Chronicles", "2 Chronicles", "Ezra", "Nehemiah", "Esther", "Job", "Psalms", "Proverbs",
                  "Ecclesiastes", "Song of Solomon", "Isaiah", "Jeremiah", "Lamentations", "Ezekiel", "Daniel",
                  "Hosea", "Joel", "Amos", "Obadiah", "Jonah", "Micah", "Nahum", "Habakkuk", "Zephaniah",
                  "Haggai", "Zechariah", "Malachi"}},
    {"Gospels", {"Matthew", "Mark", "Luke", "John", "Acts"}},
    {"Letters", {"Romans", "1 Corinthians", "2 Corinthians", "Galatians", "Ephesians", "Philippians", "Colossians",
                 "1 Thessalonians", "2 Thessalonians", "1 Timothy", "2 Timothy", "Titus", "Philemon", "Hebrews",
                 "James", "1 Peter", "2 Peter", "1 John", "2 John", "3 John", "Jude", "Revelation"}},
};

// A source table: eight tab-separated columns, '#' comment lines.
std::vector<SourceQuestion> readSourceTable(const std::string& name) {
    std::ifstream in(kAssetSourceDir / "questions" / name);
    EXPECT_TRUE(in) << "no question table " << name;
    std::vector<SourceQuestion> questions;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> columns;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            columns.push_back(line.substr(start, tab - start));
        }
        columns.push_back(line.substr(start));
        EXPECT_EQ(columns.size(), 8u) << line;
        columns.resize(8);
        questions.push_back(
            {columns[0], {columns[1], columns[2], columns[3], columns[4]}, columns[5], columns[6], columns[7]});
    }
    return questions;
}

std::string typedPath(const ShippedBank& bank) { return "c:\\trivia\\" + bank.file; }

// The book a reference names: "1 Samuel 17:50" -> "1 Samuel".
std::string bookOf(const std::string& reference) { return reference.substr(0, reference.rfind(' ')); }

// Each test gets its own freshly read copy of all the source tables.
class QuestionBankTest : public DataFixture {
protected:
    void SetUp() override {
        for (const ShippedBank& bank : kShippedBanks) {
            sources.push_back(readSourceTable(bank.source));
            // A fatal failure in SetUp keeps the test body from running, so no test indexes a
            // table that is too short.
            ASSERT_EQ(sources.back().size(), static_cast<std::size_t>(kQuestionsPerBank)) << bank.source;
        }
    }

    // Index b here belongs to kShippedBanks[b].
    std::vector<std::vector<SourceQuestion>> sources;  // one a shipped bank
};

TEST_F(QuestionBankTest, EachFileGivesItsSourceQuestionsInOrder) {
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        // A new bank for each file, so that records left from the file before cannot satisfy the
        // comparison.
        QuestionBank bank;
        loadQuestionBank(files, typedPath(kShippedBanks[b]), kQuestionsPerBank, bank);
        for (int n = 1; n <= kQuestionsPerBank; ++n) {
            for (int f = 1; f <= 4; ++f) {
                // The bank counts records and fields from 1, the table from 0: field(1, 1) is
                // compared with the first row's question, field(1, 2) with its right answer.
                EXPECT_EQ(bank.field(n, f), sources[b][n - 1].fields[f - 1])
                    << kShippedBanks[b].file << " record " << n << ", field " << f;
            }
        }
    }
}

TEST_F(QuestionBankTest, EachFileHoldsExactlyOneHundredRecordsWithCrLfLineEnds) {
    for (const ShippedBank& shipped : kShippedBanks) {
        InputFile file = files.openDataFile(shipped.file, FailPlace{});
        // The 400 fields of 100 records must all be readable. A file that ends early throws here,
        // outside the try below, and so fails the test too.
        for (int field = 0; field < kQuestionsPerBank * 4; ++field) readTextField(file);
        try {
            // One more read has to throw. If it returns, the next line reports the surplus; if it
            // throws a BasicError with another code, the check in the handler fails.
            readTextField(file);
            ADD_FAILURE() << shipped.file << " holds more than " << kQuestionsPerBank << " records";
        } catch (const BasicError& error) {
            EXPECT_EQ(error.code(), static_cast<int>(ErrorCode::InputPastEndOfFile));
        }
        const std::vector<std::uint8_t> bytes = readDataFile(shipped.file);
        int lines = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ++lines;
                // The test on `i` comes first so that a file starting with a line feed does not
                // read the byte before its beginning.
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r')
                    << shipped.file << ": a line feed without carriage return at byte " << i;
            }
        }
        EXPECT_EQ(lines, kQuestionsPerBank) << shipped.file;
        // The checks above do not stop the test, so an empty file can get this far, where size() -
        // 1 would wrap round to a huge index.
        ASSERT_GE(bytes.size(), 2u);
        // With 100 line feeds counted and one of them in last place, no text can follow the last
        // record.
        EXPECT_EQ(bytes[bytes.size() - 1], '\n');
    }
}

TEST_F(QuestionBankTest, TheQuestionCheckFindsNothingToWarnOfInAnyFile) {
    for (const ShippedBank& shipped : kShippedBanks) {
        std::ostringstream out;
        // Both stream arguments are the same stream, so whatever is written to either one shows in
        // the failure message and in the text searched below.
        EXPECT_EQ(checkQuestionFile(files, typedPath(shipped), std::nullopt, out, out), kCheckClean)
            << shipped.file << ":\n" << out.str();
        // The number is written out in this text, so it has to be changed together with
        // kQuestionsPerBank.
        EXPECT_NE(out.str().find("100 records, no warnings"), std::string::npos) << out.str();
    }
}

TEST_F(QuestionBankTest, EveryQuestionFitsItsRowsAndHasThreeDifferentAnswers) {
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        for (const SourceQuestion& q : sources[b]) {
            const std::string& question = q.fields[0];
            EXPECT_FALSE(question.empty()) << kShippedBanks[b].source;
            EXPECT_LE(question.size(), 78u) << question;
            EXPECT_EQ(question.back(), '?') << question;
            std::set<std::string> answers;
            for (int f = 1; f <= 3; ++f) {
                const std::string& answer = q.fields[f];
                EXPECT_FALSE(answer.empty()) << question;
                // 73 is the room from column 8, where an answer starts on the question screen, to
                // column 80: 80 - 7.
                EXPECT_LE(answer.size(), 73u) << answer;
                answers.insert(answer);
                // Bytes above 127 fail whether char is signed or not: they are either negative, so
                // below 32, or greater than 126.
                for (const char c : answer + question) {
                    EXPECT_TRUE(c >= 32 && c <= 126) << "not plain ASCII in: " << question;
                }
            }
            // A set keeps equal strings once, so "Moses", "Aaron", "Moses" leaves 2. The
            // comparison is exact: answers that differ just in case count as different.
            EXPECT_EQ(answers.size(), 3u) << "answers repeat in: " << question;
        }
    }
}

TEST_F(QuestionBankTest, NoQuestionAndNoVerseIsUsedTwiceInAllTheBanks) {
    // Both maps live across the loop over the banks, so a repeat is found within one bank as well
    // as between two.
    std::map<std::string, std::string> bankOfQuestion;
    std::map<std::string, std::string> bankOfVerse;
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        const std::string& name = kShippedBanks[b].file;
        for (const SourceQuestion& q : sources[b]) {
            // emplace leaves an existing entry alone and returns it with false, so askedAt->second
            // names the bank that used the question first.
            const auto [askedAt, newQuestion] = bankOfQuestion.emplace(q.fields[0], name);
            EXPECT_TRUE(newQuestion) << "asked in " << askedAt->second << " and " << name << ": " << q.fields[0];
            const auto [verseAt, newVerse] = bankOfVerse.emplace(q.reference, name);
            EXPECT_TRUE(newVerse) << q.reference << " proves a question in " << verseAt->second << " and in " << name;
        }
    }
}

TEST_F(QuestionBankTest, EachBankDrawsItsShareOfQuestionsFromEachCategorysBooks) {
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        std::map<std::string, int> counted;
        for (const SourceQuestion& q : sources[b]) {
            // Counted before the category is looked up, so an unknown one also upsets the
            // comparison of the totals at the end.
            ++counted[q.category];
            const auto books = kBooksOfCategory.find(q.category);
            if (books == kBooksOfCategory.end()) {
                ADD_FAILURE() << "no such category: " << q.category;
                continue;
            }
            const bool ofCategory =
                std::find(books->second.begin(), books->second.end(), bookOf(q.reference)) != books->second.end();
            EXPECT_TRUE(ofCategory) << q.reference << " is not a book of " << q.category << ": " << q.fields[0];
        }
        // Comparing whole maps catches a category that is missing, one that is not expected and a
        // wrong count alike.
        EXPECT_EQ(counted, kShippedBanks[b].questionsPerCategory) << kShippedBanks[b].source;
    }
}

// Genesis and Exodus hold the best-known stories of the Law; the other three
// books get at least half of a bank's Law questions, so that a bank does not
// retell the same few chapters.
TEST_F(QuestionBankTest, GenesisAndExodusGiveAtMostHalfOfEachBanksLawQuestions) {
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        int law = 0;
        int genesisAndExodus = 0;
        for (const SourceQuestion& q : sources[b]) {
            if (q.category != "Law") continue;
            ++law;
            const std::string book = bookOf(q.reference);
            genesisAndExodus += book == "Genesis" || book == "Exodus";
        }
        EXPECT_LE(2 * genesisAndExodus, law)
            << kShippedBanks[b].source << ": " << genesisAndExodus << " of " << law << " Law questions";
    }
}

TEST_F(QuestionBankTest, EveryQuestionIsEasyMiddlingOrHard) {
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        for (const SourceQuestion& q : sources[b]) {
            EXPECT_NE(std::find(kDifficulties.begin(), kDifficulties.end(), q.difficulty), kDifficulties.end())
                << kShippedBanks[b].source << ": '" << q.difficulty << "' for " << q.fields[0];
        }
    }
}

bool atLeast(int count, int total, Share share) { return count * share.of >= total * share.parts; }

TEST_F(QuestionBankTest, EachBankKeepsItsShareOfHarderQuestions) {
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        const ShippedBank& bank = kShippedBanks[b];
        std::map<std::string, int> counted;
        for (const SourceQuestion& q : sources[b]) ++counted[q.difficulty];
        const int total = static_cast<int>(sources[b].size());
        const int notEasy = counted["middling"] + counted["hard"];
        EXPECT_TRUE(atLeast(notEasy, total, bank.middlingOrHard))
            << bank.source << ": " << notEasy << " of " << total << " middling or hard, fewer than "
            << bank.middlingOrHard.parts << "/" << bank.middlingOrHard.of;
        EXPECT_TRUE(atLeast(counted["hard"], total, bank.hard))
            << bank.source << ": " << counted["hard"] << " of " << total << " hard, fewer than " << bank.hard.parts
            << "/" << bank.hard.of;
    }
}

// What the `bible` command prints unformatted for a reference or a range of
// verses, one verse a line: "Ge1:19 And the evening ..."; empty when the
// command is missing or fails.
std::string bibleText(const std::string& references) {
    const std::string command = "bible -f '" + references + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// One verse, without its line end.
std::string lookUpVerse(const std::string& book, const std::string& chapterAndVerse) {
    std::string reference;
    for (const char c : book) {
        if (c != ' ') reference.push_back(c);
    }
    std::string out = bibleText(reference + " " + chapterAndVerse);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// The words of a text: its runs of letters ("Boaz's" holds "Boaz" and "s").
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every word of the whole King James Version, in lower case, and the names
// among them: the words it never writes in lower case.
struct KingJamesWords {
    std::set<std::string> all;
    std::set<std::string> names;
};

KingJamesWords kingJamesWords() {
    KingJamesWords words;
    std::set<std::string> writtenInLowerCase;
    std::istringstream verses(bibleText("Ge1:1-Rev22:21"));
    for (std::string verse; std::getline(verses, verse);) {
        const std::size_t text = verse.find(' ');  // after the reference
        if (text == std::string::npos) continue;
        for (const std::string& word : wordsOf(verse.substr(text))) {
            words.all.insert(lowerCase(word));
            if (std::islower(static_cast<unsigned char>(word[0]))) writtenInLowerCase.insert(lowerCase(word));
        }
    }
    for (const std::string& word : words.all) {
        if (writtenInLowerCase.count(word) == 0) words.names.insert(word);
    }
    return words;
}

bool bibleCommandInstalled() { return std::system("command -v bible >/dev/null 2>&1") == 0; }

// True when the letters of `abbreviation` appear in order in `book` (the
// command shortens "1 Samuel" to "1Sm", "Song of Solomon" to "SSol").
bool abbreviates(const std::string& abbreviation, const std::string& book) {
    std::size_t at = 0;
    for (const char c : abbreviation) {
        while (at < book.size() && std::tolower(static_cast<unsigned char>(book[at])) !=
                                       std::tolower(static_cast<unsigned char>(c))) {
            ++at;
        }
        // Passing the end of `book` means the letter was not found. Otherwise the step moves past
        // the match, so one letter cannot serve twice: "1Sm" matches "1 Samuel" at 0, 2 and 4.
        if (at++ >= book.size()) return false;
    }
    return true;
}

TEST_F(QuestionBankTest, EveryPhraseStandsInItsVerseOfTheKingJamesVersion) {
    if (!bibleCommandInstalled()) GTEST_SKIP() << "the bible command (Debian package bible-kjv) is not installed";
    // The command quietly moves a verse number out of range to the last verse
    // of the chapter, so the verse it printed is checked too.
    const std::regex referenceForm(R"(^((?:[1-3] )?[A-Za-z][A-Za-z ]*) (\d+):(\d+)$)");
    // The first group is lazy so that the chapter keeps all its digits: a greedy one would split
    // "Ps119:5" into "Ps11" and 9. It still takes at least one character, which leaves the leading
    // 1 of "1Sm17:50" with the book. The dot matches no line break, so the verse must come as one
    // line with its end trimmed.
    const std::regex printedForm(R"(^(\S+?)(\d+):(\d+) (.*)$)");
    for (const std::vector<SourceQuestion>& bank : sources) {
        for (const SourceQuestion& q : bank) {
            std::smatch reference;
            if (!std::regex_match(q.reference, reference, referenceForm)) {
                ADD_FAILURE() << "not a reference to one verse: " << q.reference;
                continue;
            }
            // Kept in a named variable because `printed` holds positions inside this string and is
            // read until the end of the loop body.
            const std::string verse =
                lookUpVerse(reference[1], std::string(reference[2]) + ":" + std::string(reference[3]));
            std::smatch printed;
            // Empty output from a failed command ends up here, as the form needs a book, a chapter
            // and a verse.
            if (!std::regex_match(verse, printed, printedForm)) {
                ADD_FAILURE() << q.reference << " gives no verse: " << verse;
                continue;
            }
            EXPECT_TRUE(abbreviates(printed[1], reference[1]) && printed[2] == reference[2] &&
                        printed[3] == reference[3])
                << q.reference << " is not a verse of the Bible; the command gave " << printed[1] << printed[2]
                << ":" << printed[3];
            EXPECT_NE(std::string(printed[4]).find(q.phrase), std::string::npos)
                << q.reference << " does not say \"" << q.phrase << "\": " << printed[4];
        }
    }
}

// The answers speak the Bible's own words: a name the King James Version
// does not use (an angel of other books, a letter of another alphabet) would
// be an answer no verse can be checked against.  Numbers are written in
// digits where they are not words.
TEST_F(QuestionBankTest, EveryWordOfEveryAnswerIsAWordOfTheKingJamesVersion) {
    if (!bibleCommandInstalled()) GTEST_SKIP() << "the bible command (Debian package bible-kjv) is not installed";
    const KingJamesWords kjv = kingJamesWords();
    ASSERT_GT(kjv.all.size(), 10000u) << "the bible command printed no whole Bible";
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        for (const SourceQuestion& q : sources[b]) {
            for (int f = 1; f <= 3; ++f) {
                for (const std::string& word : wordsOf(q.fields[f])) {
                    if (word == "s") continue;  // of a possessive
                    EXPECT_EQ(kjv.all.count(lowerCase(word)), 1u)
                        << kShippedBanks[b].source << ": '" << word << "' is not in the KJV, in the answer \""
                        << q.fields[f] << "\" to: " << q.fields[0];
                }
            }
        }
    }
}

// A right answer that is one name ("Solomon", "Esau's") is given away when
// another question of the same bank names it.
TEST_F(QuestionBankTest, NoQuestionNamesTheAnswerOfAnotherInItsBank) {
    if (!bibleCommandInstalled()) GTEST_SKIP() << "the bible command (Debian package bible-kjv) is not installed";
    const KingJamesWords kjv = kingJamesWords();
    ASSERT_GT(kjv.names.size(), 1000u) << "the bible command printed no whole Bible";
    const std::regex oneName(R"(^([A-Z][a-z]+)('s|')?$)");
    for (std::size_t b = 0; b < kShippedBanks.size(); ++b) {
        for (const SourceQuestion& answered : sources[b]) {
            std::smatch name;
            const std::string& right = answered.fields[1];
            if (!std::regex_match(right, name, oneName) || kjv.names.count(lowerCase(name[1])) == 0) continue;
            for (const SourceQuestion& q : sources[b]) {
                if (&q == &answered) continue;
                const std::vector<std::string> words = wordsOf(q.fields[0]);
                EXPECT_EQ(std::count(words.begin(), words.end(), std::string(name[1])), 0)
                    << kShippedBanks[b].source << ": \"" << q.fields[0] << "\" names " << name[1]
                    << ", the answer to: " << answered.fields[0];
            }
        }
    }
}

}  // namespace
}  // namespace bc::test
