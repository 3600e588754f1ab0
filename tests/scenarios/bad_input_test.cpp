// Inputs that are not what they should be, as a careless user or an attacker
// gives them: each is refused or read safely, says so in one line, and ends
// with a defined exit status.  They are tested on the program under test,
// the web build's node program included.
#include <gtest/gtest.h>

#include <string>

#include "scenario_run.h"

namespace bc::test {
namespace {

struct BadInput {
    const char* name;
    const char* commandLine;  // for bash: $P the program, $D the data folder, $F the run's folder
    int status;
    const char* message;      // how standard error begins: one line, or nothing
};

std::ostream& operator<<(std::ostream& out, const BadInput& c) { return out << c.name; }

class BadInputEnding : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputEnding, SaysWhyInOneLine) {
    const BadInput& c = GetParam();
    ScenarioRun run;
    run.writeFile("q.tqz", distinctAnswersFile(1));
    expectSaysWhyInOneLine(shellEnding(run, c.commandLine, programWords()), c.status, c.message);
}

INSTANTIATE_TEST_SUITE_P(Scripts, BadInputEnding, ::testing::Values(
    // Read whole before play, and so never more than its most bytes.
    BadInput{"AnEndlessScriptFromAPipe", "yes \"key Space\" | $P --headless --script - --data-dir $D", 4,
             "bible-circuit: script line 6710887: the script is longer than 64 MB\n"},
    BadInput{"AScriptThatBeginsWithAByteOrderMark",
             "printf \"\\357\\273\\277key Enter\\n\" >$F/s.keys && $P --headless --script $F/s.keys --data-dir $D", 3,
             ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A named pipe whose writer never writes would hold a read for ever: the
// question file is refused as the game refuses any file that is not one.
// (A program that waits all the same is ended, and fails the case.)
INSTANTIATE_TEST_SUITE_P(QuestionFiles, BadInputEnding, ::testing::Values(
    BadInput{"AQuestionFileThatIsAPipe",
             "cd $F && mkfifo pipe.tqz && exec 3<>pipe.tqz && printf \"type pipe.tqz\\nkey Enter\\ntype 1\\nkey Enter\\n\" "
             "| timeout 20 $P --headless --script - --data-dir $D --trace trace.txt && exit 9; status=$?; "
             "grep -q \"fatal Path/File access error\" trace.txt || exit 8; exit $status",
             1, "bible-circuit: pipe.tqz: Path/File access error in "},
    BadInput{"CheckingAQuestionFileThatIsAPipe",
             "cd $F && mkfifo pipe.tqz && exec 3<>pipe.tqz && timeout 20 $P --check-questions pipe.tqz", 2,
             "bible-circuit: pipe.tqz: Path/File access error in "}),
    [](const auto& info) { return std::string(info.param.name); });

// The converter reads only a regular file, and at most 1 MB of it: a device
// would never end and a pipe without a writer would never begin.
INSTANTIATE_TEST_SUITE_P(QuestionLists, BadInputEnding, ::testing::Values(
    BadInput{"AListThatIsAFolder", "$P --convert-questions $F $F/out.tqz", 2, "bible-circuit: cannot read "},
    BadInput{"AListThatIsADevice", "$P --convert-questions /dev/zero $F/out.tqz", 2,
             "bible-circuit: cannot read /dev/zero: it is not a regular file\n"},
    BadInput{"AListThatIsAPipeWithoutAWriter", "cd $F && mkfifo list.txt && timeout 20 $P --convert-questions list.txt out.tqz",
             2,
             "bible-circuit: cannot read list.txt: it is not a regular file\n"},
    BadInput{"AListOfMoreThanAMegabyte",
             "cd $F && head -c 20000000 /dev/zero | tr \"\\0\" \"\\n\" >list.txt && $P --convert-questions list.txt "
             "out.tqz",
             2, "bible-circuit: cannot read list.txt: it holds more than 1 MB, far more than a list of 100 questions\n"},
    BadInput{"ARefusedListWritesNothing",
             "cd $F && printf \"Who built the ark?,Noah,\\\"Noah \\\",Abraham\\n\" >list.txt && "
             "$P --convert-questions list.txt out.tqz; status=$?; test -e out.tqz && exit 9; exit $status",
             1, "bible-circuit: list.txt:1:25: wrong answer 1 is the same as the right answer but for the blanks "
                "around it\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A count the game takes but loads fewer records by than it draws from.
INSTANTIATE_TEST_SUITE_P(Counts, BadInputEnding, ::testing::Values(
    BadInput{"ACountThatIsNotAWholeNumber",
             "$P --check-questions $F/q.tqz 1.5 >$F/out.txt; status=$?; grep -qx \"warning: the count 1.5 loads 1 "
             "record, but the game draws record numbers up to 2: record 2 is never loaded and shows as an empty "
             "question\" $F/out.txt || exit 8; exit $status",
             1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bc::test
