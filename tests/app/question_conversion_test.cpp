#include "app/question_conversion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

using test::fileContents;

// The file appears whole or not at all; an old file of that name is kept on any error.
TEST(QuestionConversion, WritesTheFileOrNothing) {
    const struct {
        const char* what;
        std::string list;      // empty: no list file at all
        bool outFolderExists;
        int status;
        std::string written;   // what OUT holds afterwards
        std::string output;    // what was said, with IN and OUT for the paths
    } cases[] = {
        {"a good list", "Q,A,B,C\nR,A,B,C\n", true, kConverted, "Q,A,B,C\r\nR,A,B,C\r\n", "OUT: 2 questions\n"},
        {"a refused list", "Q,A,B,C\nR,A,B\n", true, kConversionRefused, "old",
         "IN:2: 3 fields: a line holds the question, the right answer and two wrong answers, separated by commas "
         "(a field holding a comma in double quotes)\n"},
        {"no list", "", true, kConversionFileError, "old", "cannot read IN: No such file or directory\n"},
        {"no folder to write in", "Q,A,B,C\n", false, kConversionFileError, "",
         "cannot write OUT: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        const fs::path in = c.list.empty() ? folder.root() / "none.txt" : folder.write("list.txt", c.list);
        const fs::path out = c.outFolderExists ? folder.write("mine.tqz", "old") : folder.root() / "no" / "mine.tqz";
        std::ostringstream said, errors;
        EXPECT_EQ(convertQuestionFile(in, out, said, errors), c.status) << c.what;
        std::string expected = c.output;
        for (const auto& [name, path] : {std::pair<std::string, fs::path>{"IN", in}, {"OUT", out}}) {
            if (const auto at = expected.find(name); at != std::string::npos) {
                expected.replace(at, name.size(), path.string());
            }
        }
        EXPECT_EQ(said.str() + errors.str(), expected) << c.what;
        EXPECT_EQ(fileContents(out), c.written) << c.what;
        // No temporary file is left behind.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.root())) ++entries;
        EXPECT_EQ(entries, (c.list.empty() ? 0u : 1u) + (c.outFolderExists ? 1u : 0u)) << c.what;
    }
}

// Only a regular file of at most 1 MB is read: a folder is refused, and a
// file of more, which no list of 100 questions comes near, is not held.
TEST(QuestionConversion, ReadsOnlyARegularFileOfAtMostAMegabyte) {
    const struct {
        const char* what;
        std::string list;  // empty: the folder itself
        int status;
        std::string said;  // with IN for the list's path
    } cases[] = {
        {"a folder", "", kConversionFileError, "cannot read IN: it is a folder\n"},
        {"a megabyte and a byte", std::string((1 << 20) + 1, '\n'), kConversionFileError,
         "cannot read IN: it holds more than 1 MB, far more than a list of 100 questions\n"},
        {"a megabyte", std::string((1 << 20) - 8, '\n') + "Q,A,B,C\n", kConverted, "OUT: 1 question\n"},
    };
    for (const auto& c : cases) {
        test::TempFolder folder;
        const fs::path in = c.list.empty() ? folder.root() : folder.write("list.txt", c.list);
        const fs::path out = folder.root() / "mine.tqz";
        std::ostringstream said, errors;
        EXPECT_EQ(convertQuestionFile(in, out, said, errors), c.status) << c.what;
        std::string expected = c.said;
        if (const auto at = expected.find("IN"); at != std::string::npos) expected.replace(at, 2, in.string());
        if (const auto at = expected.find("OUT"); at != std::string::npos) expected.replace(at, 3, out.string());
        EXPECT_EQ(said.str() + errors.str(), expected) << c.what;
        EXPECT_EQ(fs::exists(out), c.status == kConverted) << c.what;
    }
}

}  // namespace
}  // namespace bc
