// Line entry: a prompt, the line editor (overwrite and insert, 255
// characters), and the parsing of the line as a text or a number, asking again
// with "Redo from start" until the line is accepted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"

namespace bc {

inline constexpr std::size_t kMaxLineLength = 255;

// Parsing, separate from the editor so that it can be tested alone.
std::optional<std::string> parseTextEntry(std::string_view line);  // nullopt: rejected

struct NumberEntry {
    enum class Status { Accepted, Rejected, Overflow };
    Status status = Status::Rejected;
    float value = 0;
};
NumberEntry parseNumberEntry(std::string_view line);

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
    Screen& screen_;
    Keyboard& keyboard_;
    std::function<void()> bell_;
};

}  // namespace bc
