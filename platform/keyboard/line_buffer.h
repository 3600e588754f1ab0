// The line editor's buffer: the typed text, the cursor within it and the
// overwrite/insert mode, and what each key of the keyboard does to them.
// It knows nothing of the screen: the line entry echoes what changed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/host.h"

namespace bc {

inline constexpr std::size_t kMaxLineLength = 255;

class LineBuffer {
public:
    enum class Outcome {
        Edited,   // the text, the cursor or the mode may have changed
        Bell,     // the key has no role, or the text would grow too long
        Enter,    // the entry is done
        Break,    // Ctrl+C or Ctrl+Break: the program is to stop
    };
    struct Result {
        Outcome outcome = Outcome::Edited;
        // The first position whose character changed, when the text did.
        std::optional<std::size_t> changedFrom;
    };

    Result apply(const KeyPress& press);

    const std::string& text() const { return text_; }
    std::size_t cursor() const { return cursor_; }
    bool insertMode() const { return insert_; }

private:
    Result applyCharacter(std::uint8_t code);
    Result applyExtended(std::uint8_t code);

    Result write(char c);
    Result writeTab();
    Result backspace();
    Result deleteUnderCursor();
    Result moveRight();
    Result truncateAtCursor();
    Result clear();
    Result moveTo(std::size_t position);
    void wordLeft();
    void wordRight();

    std::string text_;
    std::size_t cursor_ = 0;
    bool insert_ = false;
};

}  // namespace bc
