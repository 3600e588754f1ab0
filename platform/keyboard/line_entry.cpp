#include "platform/keyboard/line_entry.h"

#include <utility>
#include <vector>

#include "platform/core/errors.h"

namespace bc {
namespace {

// The echo of the line on the screen.  Each position of the line, and the
// one after its end where the cursor stands to extend it, has a cell; the
// cells follow one another in reading order from where the prompt left the
// cursor, and move up with the rows when the screen scrolls.  The cell after
// a row's last column is the line-full state of that row: the next row is
// made (and the screen scrolled) only when a character is written there.
class EntryEcho {
public:
    explicit EntryEcho(Screen& screen) : screen_(screen) {
        cells_.push_back({screen_.cursorRow(), screen_.cursorColumn()});
    }
    ~EntryEcho() { screen_.hideEntryCursor(); }
    EntryEcho(const EntryEcho&) = delete;
    EntryEcho& operator=(const EntryEcho&) = delete;

    // Writes the text from position `from` on, and blanks what is left of
    // a longer text shown before.
    void show(const std::string& text, std::size_t from) {
        const std::size_t end = std::max(shownLength_, text.size());
        for (std::size_t position = from; position < end; ++position) {
            const char c = position < text.size() ? text[position] : ' ';
            locate(cellOf(position));
            screen_.printText(std::string_view(&c, 1), false);
            if (isLineFull(cells_[position])) settleWrittenCell(position);
        }
        shownLength_ = text.size();
    }

    // The text cursor and the entry cursor at a position of the line.
    void placeCursor(std::size_t position, bool insertMode) {
        locate(cellOf(position));
        screen_.showEntryCursor(insertMode);
    }

    // Enter: column 1 of the row below the last row of the typed text.
    void endLine(std::size_t length) {
        screen_.hideEntryCursor();
        const Cell& last = cellOf(length == 0 ? 0 : length - 1);
        screen_.locateCursor(last.row, 1);
        screen_.printText("", true);
    }

    // A message right after the line (Ctrl+C, Ctrl+Break).
    void writeAfter(std::size_t length, std::string_view message) {
        screen_.hideEntryCursor();
        locate(cellOf(length));
        screen_.printText(message, false);
    }

private:
    struct Cell {
        int row = 1;
        int column = 1;  // width + 1: the line-full state of the row
    };

    bool isLineFull(const Cell& cell) const { return cell.column > screen_.width(); }

    void locate(const Cell& cell) {
        if (isLineFull(cell)) {
            screen_.locateLineFull(cell.row);
        } else {
            screen_.locateCursor(cell.row, cell.column);
        }
    }

    const Cell& cellOf(std::size_t position) {
        while (cells_.size() <= position) addCell();
        return cells_[position];
    }

    // The cell after the last one: the next column, or the line-full state
    // after a row's last column.  Every position before the end of the line
    // has been written, so the last cell is never a line-full one here.
    void addCell() {
        const Cell last = cells_.back();
        cells_.push_back({last.row, last.column + 1});
    }

    // A character was written at a line-full cell: it went to column 1 of the
    // next row, which writing it made.  When the screen scrolled for it, the
    // cells before it moved up one row with the scroll area (rows below it
    // stay).
    void settleWrittenCell(std::size_t position) {
        const Cell landed{screen_.cursorRow(), screen_.cursorColumn() - 1};
        if (landed.row <= cells_[position].row) {
            for (std::size_t at = 0; at < position; ++at) {
                if (cells_[at].row <= landed.row) --cells_[at].row;
            }
        }
        cells_[position] = landed;
    }

    Screen& screen_;
    std::vector<Cell> cells_;
    std::size_t shownLength_ = 0;
};

}  // namespace

LineEntry::LineEntry(Screen& screen, Keyboard& keyboard, std::function<void()> bell)
    : screen_(screen), keyboard_(keyboard), bell_(std::move(bell)) {}

std::string LineEntry::readLine(std::string_view prompt) {
    // Character by character, so that the prompt wraps like any output and
    // is never moved whole to the next row.
    for (const char c : prompt) screen_.printText(std::string_view(&c, 1), false);
    LineBuffer buffer;
    EntryEcho echo(screen_);
    echo.placeCursor(0, false);
    for (;;) {
        const LineBuffer::Result result = buffer.apply(keyboard_.takePress());
        switch (result.outcome) {
        case LineBuffer::Outcome::Edited:
            if (result.changedFrom) echo.show(buffer.text(), *result.changedFrom);
            break;
        case LineBuffer::Outcome::Bell:
            if (bell_) bell_();
            break;
        case LineBuffer::Outcome::Enter:
            echo.endLine(buffer.text().size());
            return buffer.text();
        case LineBuffer::Outcome::Break:
            echo.writeAfter(buffer.text().size(), "*Break*");
            throw BreakRequest{};
        }
        echo.placeCursor(buffer.cursor(), buffer.insertMode());
    }
}

void LineEntry::redoFromStart(std::string_view error) {
    screen_.printText("", true);
    if (!error.empty()) {
        screen_.printText(error, false);
        screen_.printText("", true);
    }
    screen_.printText("Redo from start", true);
}

std::string LineEntry::inputText(std::string_view prompt) {
    for (;;) {
        if (std::optional<std::string> text = parseTextEntry(readLine(prompt))) return std::move(*text);
        redoFromStart();
    }
}

float LineEntry::inputNumber(std::string_view prompt, const std::function<bool(float)>& accept) {
    for (;;) {
        const NumberEntry entry = parseNumberEntry(readLine(prompt));
        if (entry.status == NumberEntry::Status::Accepted && (!accept || accept(entry.value))) {
            return entry.value;
        }
        redoFromStart(entry.status == NumberEntry::Status::Overflow
                          ? errorMessage(static_cast<int>(ErrorCode::Overflow))
                          : std::string());
    }
}

}  // namespace bc
