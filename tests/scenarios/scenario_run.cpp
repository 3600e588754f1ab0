/*
 * Drives the built program through a shell and turns what it leaves in the run's folder into
 * values that tests can compare. A run writes the script, waits for the program to end, then
 * splits the trace into events and times held at matching indexes. Snapshots are read from disk
 * only when asked for, so the folder must still exist then. The expected side comes from the data
 * folder: image blocks are decoded and drawn into a picture, and text screens become rows of
 * UTF-8.
 */
#include "scenario_run.h"

#include "pc/code_page_437.h"
#include "tests/support/file_contents.h"
#include "tests/support/shell_quoting.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace bc::test {
namespace {

std::string readWholeFile(const std::filesystem::path& path) {
    // Opening the file first makes a missing snapshot fail with its path in the message.
    if (!std::ifstream(path)) throw std::runtime_error("cannot read " + path.string());
    return fileContents(path);
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::istringstream in(readWholeFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

void Picture::draw(const std::vector<std::uint8_t>& block, int x, int y) {
    // The header's little-endian width is in bits, two to a pixel. Bytes 10, 0 give 5 pixels, and
    // a row then takes (10 + 7) / 8 = 2 bytes.
    const int width = (block[0] | block[1] << 8) / 2;
    const int height = block[2] | block[3] << 8;
    const int rowBytes = (2 * width + 7) / 8;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Four pixels share a byte, the leftmost in the top bits. With 2-byte rows, column 5
            // of row 1 is in byte 4 + 2 + 1 = 7, shifted right by 6 - 2 = 4. Nothing is clipped,
            // so the caller must keep the block inside the picture: a column past 319 would land
            // in the next row.
            const std::uint8_t byte = block[static_cast<std::size_t>(4 + row * rowBytes + column / 4)];
            pixels[static_cast<std::size_t>((y + row) * 320 + x + column)] =
                static_cast<std::uint8_t>(byte >> (6 - 2 * (column % 4)) & 3);
        }
    }
}

// Scans row by row and stops at the first mismatch, so a test that expects "" prints the place and
// both values when it fails.
std::string Picture::differenceInRows(const Picture& other, int from, int to) const {
    for (int y = from; y <= to; ++y)
        for (int x = 0; x < 320; ++x)
            if (at(x, y) != other.at(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(at(x, y)) +
                       ", expected " + std::to_string(other.at(x, y));
    return {};
}

std::vector<std::uint8_t> dataFileBlock(std::string_view name) {
    // The game finds its files whatever the letter case of their names.
    std::filesystem::path path = std::filesystem::path(kDataDir) / name;
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // If no entry matches, the path keeps the name as given, and the read below throws with it.
    for (const auto& entry : std::filesystem::directory_iterator(kDataDir))
        if (lower(entry.path().filename().string()) == lower(std::string(name))) path = entry.path();
    const std::string bytes = readWholeFile(path);
    // The 7 bytes are a marker and three 16-bit fields. The length field is not consulted:
    // whatever follows the header is returned.
    if (bytes.size() < 7) throw std::runtime_error("not a memory-image file: " + std::string(name));
    return {bytes.begin() + 7, bytes.end()};
}

// The mover is drawn last because drawing replaces pixels: where the figures overlap, the mover
// shows.
Picture boardWithFigures(std::string_view moverFigure, int moverX, int moverY, std::string_view otherFigure,
                         int otherX, int otherY) {
    Picture picture;
    picture.draw(dataFileBlock("trivcga.Pic"), 0, 0);
    picture.draw(dataFileBlock(otherFigure), otherX, otherY);
    picture.draw(dataFileBlock(moverFigure), moverX, moverY);
    return picture;
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        // The lead byte gives the length of the sequence: 0x41 stands alone, 0xC3 starts two
        // bytes, 0xE2 three. The line must be valid UTF-8 for the cells to match screen columns.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        cells.push_back(line.substr(at, length));
        at += length;
    }
    return cells;
}

// Rows count from 1 too. A row outside the snapshot throws, while a line that ends early just
// gives fewer characters.
std::string textAt(const std::vector<std::string>& rows, int row, int column, int length) {
    const std::vector<std::string> cells = cellsOf(rows.at(static_cast<std::size_t>(row - 1)));
    std::string text;
    for (int at = column; at < column + length && at <= static_cast<int>(cells.size()); ++at)
        text += cells[static_cast<std::size_t>(at - 1)];
    return text;
}

std::vector<std::string> textScreenFileRows(std::string_view name) {
    const std::vector<std::uint8_t> cells = dataFileBlock(name);
    std::vector<std::string> rows(25);
    for (std::size_t cell = 0; cell < 80 * 25; ++cell) {
        // Each cell is a character byte followed by an attribute byte, which is skipped: cell 85
        // is byte 170, in the second row. Cells beyond the end of a short file become blanks, so
        // each row has 80 characters.
        const std::uint8_t code = 2 * cell < cells.size() ? cells[2 * cell] : 32;
        appendUtf8(rows[cell / 80], code == 0 || code == 32 ? U' ' : cp437ToUnicode(code));
    }
    return rows;
}

std::vector<std::string> RunResult::eventsOf(std::initializer_list<std::string_view> words) const {
    std::vector<std::string> found;
    for (const std::string& event : events) {
        // An event without a blank is its own word, since the search then yields the whole string.
        const std::string_view word = std::string_view(event).substr(0, event.find(' '));
        for (const std::string_view wanted : words)
            if (word == wanted) found.push_back(event);
    }
    return found;
}

bool RunResult::hasEvent(std::string_view event) const { return findEvent(event) >= 0; }

// The whole event must match: "roll" does not find "roll 3". A negative start counts as 0.
int RunResult::findEvent(std::string_view event, int from) const {
    for (int index = std::max(from, 0); index < static_cast<int>(events.size()); ++index)
        if (events[static_cast<std::size_t>(index)] == event) return index;
    return -1;
}

std::vector<std::string> RunResult::snapText(std::string_view name) const {
    return readLines(snapDir / (std::string(name) + ".txt"));
}

std::vector<std::string> RunResult::snapAttributes(std::string_view name) const {
    return readLines(snapDir / (std::string(name) + ".attr"));
}

Picture RunResult::snapPicture(std::string_view name) const {
    const std::vector<std::string> rows = readLines(snapDir / (std::string(name) + ".pix"));
    // A text snapshot has 25 lines, so the row count tells the two kinds apart.
    if (rows.size() != 200) throw std::runtime_error("not a graphics snapshot: " + std::string(name));
    Picture picture;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            picture.pixels[static_cast<std::size_t>(y * 320 + x)] =
                static_cast<std::uint8_t>(rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x)) - '0');
    return picture;
}

ShellEnding shellEnding(const ScenarioRun& run, const std::string& commandLine, const std::string& program) {
    const std::filesystem::path errors = run.folder / "errors.txt";
    // The command line is quoted so that the outer shell leaves $P, $D and $F alone. The inner
    // bash expands them from its environment, and an unquoted $P splits into words there.
    const std::string command = "P=" + shellQuoted(program) + " D=" + shellQuoted(kDataDir) +
                                " F=" + shellQuoted(run.folder.string()) + " bash -c " + shellQuoted(commandLine) +
                                " 2>" + shellQuoted(errors.string());
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), fileContents(errors)};
}

// The stream closes on return, so the content is written out before a program is started on it.
std::filesystem::path ScenarioRun::writeFile(std::string_view name, std::string_view content) const {
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path;
}

RunResult ScenarioRun::run(const std::string& script, int timeLimitSeconds,
                           const std::string& extraArguments) const {
    const std::filesystem::path scriptPath = writeFile("script.txt", script);
    const std::filesystem::path tracePath = folder / "trace.txt";
    const std::filesystem::path snapDir = folder / "snaps";
    std::filesystem::create_directories(snapDir);
    // The extra arguments go in unquoted, so one string can carry several options, and the caller
    // must quote any special characters.
    const std::string command = "timeout -s KILL " + std::to_string(timeLimitSeconds) + " " + programCommand() +
                                " --headless --script " + shellQuoted(scriptPath.string()) + " --time-of-day " +
                                kTimeOfDay + " --trace " + shellQuoted(tracePath.string()) + " --snap-dir " +
                                shellQuoted(snapDir.string()) + " --data-dir " + shellQuoted(kDataDir) + " " +
                                extraArguments + " >" + shellQuoted((folder / "out.txt").string()) + " 2>&1";
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    // When timeout has to send KILL it reports 137 rather than its usual 124.
    if (result.status == 128 + 9) result.status = 124;
    result.snapDir = snapDir;
    // A program that stops before it opens its trace leaves no events, and the caller still gets
    // the status.
    if (std::filesystem::exists(tracePath)) {
        for (const std::string& line : readLines(tracePath)) {
            // The line "12.5 roll 3" gives the event "roll 3" and the time 12.5. Both lists grow
            // on each line, even one without a blank, which keeps their indexes paired.
            const std::size_t blank = line.find(' ');
            result.events.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
            result.eventTimes.push_back(std::strtod(line.c_str(), nullptr));
        }
    }
    return result;
}

void expectSaysWhyInOneLine(const ShellEnding& ending, int status, std::string_view message) {
    EXPECT_EQ(ending.status, status);
    EXPECT_EQ(ending.errors.substr(0, message.size()), message) << ending.errors;
    const auto lines = std::count(ending.errors.begin(), ending.errors.end(), '\n');
    // Counting newlines means the message must end in one: text without it counts as 0 and fails.
    EXPECT_EQ(lines, ending.errors.empty() ? 0 : 1) << ending.errors;
}

std::string ScenarioRun::output() const { return readWholeFile(folder / "out.txt"); }

// The record number is in each field, so any text on the screen tells which record it came from.
// Record 2 is "Question 2?,Right 2,Wrong 2a,Wrong 2b", with the right answer first.
std::string distinctAnswersFile(int count) {
    std::string text;
    for (int record = 1; record <= count; ++record) {
        const std::string n = std::to_string(record);
        text += "Question " + n + "?,Right " + n + ",Wrong " + n + "a,Wrong " + n + "b\r\n";
    }
    return text;
}

}  // namespace bc::test
