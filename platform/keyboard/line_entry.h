// Line entry: a prompt, the line editor (overwrite and insert, 255
// characters), and the parsing of the line as a text or a number, asking again
// with "Redo from start" until the line is accepted.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/keyboard/entry_parsing.h"
#include "platform/keyboard/keyboard.h"
#include "platform/keyboard/line_buffer.h"
#include "platform/screen/screen.h"

namespace bc {

class LineEntry {
public:
    // bell: the console bell, for keys without a role and a full line.
    LineEntry(Screen& screen, Keyboard& keyboard, std::function<void()> bell);

    std::string inputText(std::string_view prompt);
    // accept: a further check on an accepted number; a refused number is
    // treated like an unreadable line ("Redo from start", then ask again).
    float inputNumber(std::string_view prompt,
                      const std::function<bool(float)>& accept = {});

private:
    // Prompt and editor: the line as typed, once Enter ends it.
    std::string readLine(std::string_view prompt);
    // A refused line: the message rows, after the error's message if any.
    void redoFromStart(std::string_view error = {});

    Screen& screen_;
    Keyboard& keyboard_;
    std::function<void()> bell_;
};

}  // namespace bc
