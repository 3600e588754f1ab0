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

}  // namespace
}  // namespace bc
