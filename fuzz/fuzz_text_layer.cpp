// The text layer over any sequence of screen operations: printing texts of
// every byte (control codes and the bell included) at any place, both
// widths, both screens, colours, clearing and the entry cursor.  After every
// step the cursor stays on the screen (column width + 1 is the line-full
// state); each byte 7 printed rings the bell once; the operations fail only
// with "Illegal function call".  The screen is then rendered as a window
// shows it and written as snapshot files, whose lines have the screen's shape.
//
// Each operation is a byte (its kind) and up to two bytes of arguments; a
// print takes a length byte and that many bytes of text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/work_folder.h"
#include "hosts/headless/snapshot_files.h"
#include "hosts/headless/virtual_host.h"
#include "platform/core/errors.h"
#include "platform/screen/screen.h"

namespace {

[[noreturn]] void breach(const std::string& what) {
    std::fprintf(stderr, "text layer: %s\n", what.c_str());
    std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string_view text(std::size_t length) {
        const std::size_t taken = std::min(length, size_ - std::min(at_, size_));
        const std::string_view out(reinterpret_cast<const char*>(data_ + at_), taken);
        at_ += taken;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void step(bc::Screen& screen, Input& in, int& bellsExpected) {
    switch (in.byte() % 8) {
        case 0: {
            const std::uint8_t head = in.byte();
            const std::string_view text = in.text(head % 128);
            bellsExpected += static_cast<int>(std::count(text.begin(), text.end(), '\x07'));
            screen.printText(text, head >= 128);
            break;
        }
        case 1: {
            const int row = in.byte() % 27;
            screen.locateCursor(row, in.byte() % 82);
            break;
        }
        case 2: screen.setTextWidth(in.byte() % 2 == 0 ? 80 : 40); break;
        case 3: screen.enterTextScreen(); break;
        case 4: screen.enterGraphicsScreen(); break;
        case 5: {
            const int foreground = in.byte() % 33;
            screen.setTextColors(foreground, in.byte() % 17);
            break;
        }
        case 6: screen.clearTextArea(); break;
        case 7:
            if (const std::uint8_t mode = in.byte(); mode % 3 == 2) {
                screen.hideEntryCursor();
            } else {
                screen.showEntryCursor(mode % 3 == 1);
            }
            break;
    }
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void checkLines(const std::filesystem::path& path, std::size_t count, std::size_t width, bool utf8) {
    const std::vector<std::string> lines = readLines(path);
    if (lines.size() != count) breach(path.filename().string() + " has " + std::to_string(lines.size()) + " lines");
    for (const std::string& line : lines) {
        if ((utf8 ? characters(line) : line.size()) != width) breach(path.filename().string() + " has a line of another width");
    }
}

void writeChecked(const bc::Screen& screen) {
    const std::filesystem::path& folder = bc::fuzz::workFolder("text");
    bc::writeSnapshotFiles(screen, folder, "screen");
    const bool graphics = screen.mode() == bc::ScreenMode::Graphics;
    const std::size_t columns = graphics ? 40 : static_cast<std::size_t>(screen.width());
    checkLines(folder / "screen.txt", 25, columns, true);
    if (graphics) {
        checkLines(folder / "screen.pix", 200, bc::kGraphicsWidth, false);
    } else {
        checkLines(folder / "screen.attr", 25, 2 * columns, false);
    }
    std::filesystem::remove(folder / (graphics ? "screen.pix" : "screen.attr"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bc::VirtualHost host;
    int bells = 0;
    bc::Screen screen(host, [&bells] { ++bells; });
    int bellsExpected = 0;
    Input in(data, size);
    while (!in.done()) {
        try {
            step(screen, in, bellsExpected);
        } catch (const bc::BasicError& error) {
            if (error.code() != static_cast<int>(bc::ErrorCode::IllegalFunctionCall)) breach("a step failed otherwise");
        }
        const int width = screen.mode() == bc::ScreenMode::Graphics ? 40 : screen.width();
        if (width != 40 && width != 80) breach("a width of " + std::to_string(width));
        if (screen.cursorRow() < 1 || screen.cursorRow() > 25 || screen.cursorColumn() < 1 ||
            screen.cursorColumn() > width + 1) {
            breach("the cursor at row " + std::to_string(screen.cursorRow()) + ", column " +
                   std::to_string(screen.cursorColumn()));
        }
    }
    if (bells != bellsExpected) breach("the bell rang " + std::to_string(bells) + " times");
    // A window's frame in the hidden blink phase with the cursor; the
    // snapshot's picture is the other phase without it.
    static bc::Frame frame;
    screen.render(frame, bc::RenderOptions{false, true});
    if (frame.pixels.size() != static_cast<std::size_t>(frame.width) * 200) breach("a frame of another size");
    writeChecked(screen);
    return 0;
}
