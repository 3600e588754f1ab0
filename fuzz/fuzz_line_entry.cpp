// Line entry over arbitrary key presses, and the parsing of any line as a
// text and as a number: an entry ends accepted (at most 255 characters), by
// Ctrl+C or Ctrl+Break, or because the keys ran out; parsing gives a value or
// a refusal.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/headless/virtual_host.h"
#include "platform/core/errors.h"
#include "platform/keyboard/entry_parsing.h"
#include "platform/keyboard/line_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (const auto text = bc::parseTextEntry(line); text && text->size() > line.size()) std::abort();
    const bc::NumberEntry number = bc::parseNumberEntry(line);
    if (number.status == bc::NumberEntry::Status::Accepted && !std::isfinite(number.value)) std::abort();

    // Each pair of bytes is one key press: a kind and a code.
    bc::VirtualHost host;
    bc::Screen screen(host, [] {});
    bc::Keyboard keyboard(host);
    bc::LineEntry entry(screen, keyboard, [] {});
    host.attachKeys(&keyboard);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto kind = static_cast<bc::KeyPress::Kind>(data[i] % 4);
        host.pressKey(bc::KeyPress{kind, data[i + 1], (data[i] & 0x80) != 0}, "fuzz");
    }
    host.pressKey(bc::KeyPress{bc::KeyPress::Kind::Character, 13, false}, "Enter");
    try {
        if (size % 2 == 0) {
            if (entry.inputText("? ").size() > bc::kMaxLineLength) std::abort();
        } else {
            const float value = entry.inputNumber("? ");
            if (!std::isfinite(value)) std::abort();
        }
    } catch (const bc::BreakRequest&) {
    } catch (const bc::ProgramEnd& end) {
        if (end.status != bc::ExitStatus::ScriptRanOut) std::abort();
    }
    if (screen.cursorRow() < 1 || screen.cursorRow() > 25) std::abort();
    return 0;
}
