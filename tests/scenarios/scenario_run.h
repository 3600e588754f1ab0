// Runs the built program headless on a script and reads back what it left:
// the exit status, the trace and the snapshots.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_under_test.h"
#include "tests/support/temp_folder.h"

namespace bc::test {

inline constexpr const char* kDataDir = BC_DATA_DIR;
inline constexpr const char* kTimeOfDay = "10:00:00.00";
inline constexpr double kTimeOfDaySeconds = 36000.0;

// A 320x200 picture of pixel values 0..3.
struct Picture {
    std::array<std::uint8_t, 320 * 200> pixels{};
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * 320 + x)]; }
    // Draws an image block (width bits, height, rows) with its corner at (x, y), replacing pixels.
    void draw(const std::vector<std::uint8_t>& block, int x, int y);
    // Empty when the pixel rows from..to (included) are the same in both;
    // otherwise where they first differ.
    std::string differenceInRows(const Picture& other, int from, int to) const;
};

// The data of a memory-image file of the built data folder (its header dropped).
std::vector<std::uint8_t> dataFileBlock(std::string_view name);
// The built data folder's board picture with both figures at the given corners.
Picture boardWithFigures(std::string_view moverFigure, int moverX, int moverY, std::string_view otherFigure,
                         int otherX, int otherY);

// A snapshot line split into its characters (each a UTF-8 sequence).
std::vector<std::string> cellsOf(const std::string& line);
// The characters of a snapshot row from a column (counted from 1) on.
std::string textAt(const std::vector<std::string>& rows, int row, int column, int length);
// The 25 rows of a text-screen file of the built data folder, as a snapshot shows them.
std::vector<std::string> textScreenFileRows(std::string_view name);

struct RunResult {
    int status = -1;
    std::vector<std::string> events;  // trace lines without their times: "roll 3"
    std::vector<double> eventTimes;   // the time of each event, in milliseconds
    std::filesystem::path snapDir;

    // The events whose word is one of the given ones, in order.
    std::vector<std::string> eventsOf(std::initializer_list<std::string_view> words) const;
    bool hasEvent(std::string_view event) const;
    // The index of the first event at or after `from` that equals `event`; -1 if none.
    int findEvent(std::string_view event, int from = 0) const;
    std::vector<std::string> snapText(std::string_view name) const;  // 25 lines, UTF-8
    Picture snapPicture(std::string_view name) const;                // graphics snapshots
    std::vector<std::string> snapAttributes(std::string_view name) const;
};

// A temporary folder for one run's files; removed afterwards.
class ScenarioRun {
public:
    ScenarioRun() = default;
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    std::filesystem::path writeFile(std::string_view name, std::string_view content) const;
    // Runs the program on the script, with a fixed time of day; a run that
    // takes longer than the limit is killed and gives status 124.
    RunResult run(const std::string& script, int timeLimitSeconds = 60,
                  const std::string& extraArguments = {}) const;
    // What the last run wrote on standard output and standard error.
    std::string output() const;

private:
    TempFolder temp_;

public:
    std::filesystem::path folder = temp_.root();
};

struct ShellEnding {
    int status = -1;
    std::string errors;  // standard error
};

class ScenarioRun;

// Runs a bash command line in which $P is the program (words, such as
// programWords() or kNativeProgram), $D the data folder and $F the run's own
// folder.
ShellEnding shellEnding(const ScenarioRun& run, const std::string& commandLine, const std::string& program);
// Expects the status, and standard error to be one line that begins with
// `message`, or nothing.
void expectSaysWhyInOneLine(const ShellEnding& ending, int status, std::string_view message);

// A question file of `count` records "Question n?", "Right n", "Wrong na",
// "Wrong nb": every rotation has one right key.
std::string distinctAnswersFile(int count);

}  // namespace bc::test
