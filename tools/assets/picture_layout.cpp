/*
 * Turns a layout file into a canvas by carrying out its lines from top to bottom. Each line is
 * split into words, the first word picks the drawing branch, and a reader that knows the file and
 * line number checks the values on their way to the canvas. A fault throws out of the whole run,
 * so the caller gets a finished canvas or none.
 */
#include "tools/assets/picture_layout.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/board_circuit.h"
#include "tools/assets/circuit_drawing.h"
#include "tools/assets/cp437_text.h"
#include "tools/assets/source_error.h"
#include "tools/assets/source_lines.h"

namespace bc::assets {
namespace {

// The words of a command line, and the text after its first words.
struct Command {
    std::vector<std::string> words;
    std::string rest;
};

// Takes up to wordsBeforeRest words and keeps what follows as it stands. With 3, "text 2 5  Hi"
// gives the words text, 2 and 5 and the rest " Hi": the first blank is the separator, the second
// belongs to the text. Only blanks separate; a tab stays part of a word.
Command splitCommand(const std::string& text, std::size_t wordsBeforeRest) {
    Command command;
    std::size_t position = 0;
    while (command.words.size() < wordsBeforeRest) {
        const auto start = text.find_first_not_of(' ', position);
        // The usual way out when all words are wanted. A caller that needs a fixed number must
        // check the count, as the list may be shorter than asked.
        if (start == std::string::npos) return command;
        auto end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        command.words.push_back(text.substr(start, end - start));
        position = end;
    }
    // One blank separates the last word from the text.
    if (position < text.size()) command.rest = text.substr(position + 1);
    return command;
}

// Reads the values of one command and reports faults with their line. It keeps references to the
// path and the line, so it must not outlive them. Word 0 is the command's name, which the messages
// quote, so values start at index 1 and a command needs at least one word.
class LayoutReader {
public:
    static constexpr int kLargestNumber = 1000;

    LayoutReader(const std::filesystem::path& file, const SourceLine& line) : file_(file), line_(line) {}

    int number(const Command& command, std::size_t index) const {
        if (index >= command.words.size()) fail("too few values for '" + command.words[0] + "'");
        // stoi throws invalid_argument or out_of_range, both logic_errors; the empty catch lets
        // them fall through to the message at the end. SourceError is a runtime_error, so the
        // range failure raised inside this block passes the catch and keeps its own message.
        try {
            std::size_t used = 0;
            const int value = std::stoi(command.words[index], &used);
            // Far beyond the screen on every side, and small enough that no
            // shape's edge overflows.
            if (value < -kLargestNumber || value > kLargestNumber) fail("'" + command.words[index] + "' is out of range");
            // stoi stops at the first character that is no digit: "12px" gives 12 with 2
            // characters used out of 4, and is refused.
            if (used == command.words[index].size()) return value;
        } catch (const std::logic_error&) {
        }
        fail("'" + command.words[index] + "' is not a whole number");
    }

    std::uint8_t pixelValue(const Command& command, std::size_t index) const {
        const int value = number(command, index);
        if (value < 0 || value > 3) fail("pixel value " + std::to_string(value) + " is not 0..3");
        return static_cast<std::uint8_t>(value);
    }

    // Values in braces are evaluated from left to right, so the first bad one is the one reported.
    Rect rect(const Command& command) const {
        return {number(command, 1), number(command, 2), number(command, 3), number(command, 4)};
    }

    // The count includes the command's name: 6 means five values, and the message says 5.
    void expectWords(const Command& command, std::size_t count) const {
        if (command.words.size() != count) {
            fail("'" + command.words[0] + "' takes " + std::to_string(count - 1) + " values");
        }
    }

    // The noreturn mark is what lets number() end in a call to this without a return value.
    [[noreturn]] void fail(const std::string& what) const { throw SourceError(file_, line_.number, what); }

private:
    const std::filesystem::path& file_;
    const SourceLine& line_;
};

// Carries out one line. The line must hold at least one word; drawLayout sees to that by skipping
// blank lines. The name is split off first because "text" needs its rest kept blank for blank,
// while the other commands want every word.
void drawCommand(Canvas& canvas, const std::filesystem::path& file, const SourceLine& line) {
    const LayoutReader reader(file, line);
    const Command head = splitCommand(line.text, 1);
    const std::string& name = head.words.at(0);
    if (name == "text") {
        const Command command = splitCommand(line.text, 3);
        if (command.words.size() < 3 || command.rest.empty()) reader.fail("'text' takes ROW COLUMN TEXT");
        // number() deals with stoi's out_of_range itself, so an oversized ROW or COLUMN is
        // reported as a bad number and not as text that does not fit.
        try {
            canvas.text(reader.number(command, 1), reader.number(command, 2), toCp437(file, line.number, command.rest));
        } catch (const std::out_of_range&) {
            reader.fail("the text does not fit on its row of 40 cells");
        }
        return;
    }
    // A line has no more words than characters, so its length serves as a limit that takes them
    // all.
    const Command command = splitCommand(line.text, line.text.size());
    if (name == "circuit") {
        // The exact count is checked first because number() notices a missing value but not a
        // surplus one.
        reader.expectWords(command, 6);
        drawCircuit(canvas, {reader.number(command, 1), reader.number(command, 2), reader.pixelValue(command, 3),
                             reader.pixelValue(command, 4), reader.pixelValue(command, 5)});
    } else if (name == "die-frame") {
        reader.expectWords(command, 5);
        const int gap = reader.number(command, 3);
        if (gap < 0) reader.fail("the gap must not be negative");
        const Rect face{kDieFaceX, kDieFaceY, reader.number(command, 1), reader.number(command, 2)};
        // The face is grown by the gap and the ring goes just outside the result, so a gap of 2
        // leaves two pixels between face and frame.
        canvas.ring(face.grown(gap), reader.pixelValue(command, 4));
    } else if (name == "fill") {
        reader.expectWords(command, 6);
        canvas.fill(reader.rect(command), reader.pixelValue(command, 5));
    } else if (name == "ring") {
        reader.expectWords(command, 6);
        canvas.ring(reader.rect(command), reader.pixelValue(command, 5));
    } else if (name == "line") {
        reader.expectWords(command, 6);
        canvas.line(reader.number(command, 1), reader.number(command, 2), reader.number(command, 3),
                    reader.number(command, 4), reader.pixelValue(command, 5));
    } else if (name == "picture") {
        reader.expectWords(command, 5);
        const int scale = reader.number(command, 4);
        if (scale < 1 || scale > 8) reader.fail("scale must be 1..8");
        // The file name is a single word, so it cannot contain a blank. It is looked up from the
        // layout's own folder, whatever the working directory; an absolute path replaces that
        // folder.
        canvas.draw(readPixelArt(file.parent_path() / command.words[1]), reader.number(command, 2),
                    reader.number(command, 3), scale);
    } else {
        reader.fail("unknown command '" + name + "'");
    }
}

}  // namespace

Canvas drawLayout(const std::filesystem::path& layoutFile) {
    Canvas canvas;
    for (const SourceLine& line : readSourceLines(layoutFile)) {
        if (!isCommentOrBlank(line.text)) drawCommand(canvas, layoutFile, line);
    }
    return canvas;
}

}  // namespace bc::assets
