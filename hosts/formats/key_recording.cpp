/*
 * Turns key presses into script lines, each preceded by the time since the last one. All text
 * passes through write(), which stops for good at the first failure.
 */
#include "hosts/formats/key_recording.h"

#include <cstdio>

#include "hosts/formats/time_of_day.h"
#include "pc/key_names.h"

namespace bc {

namespace {
constexpr Cycles kDecimals = 10'000'000;  // seven decimals
}  // namespace

std::string recordedSeconds(Cycles duration) {
    // Rounded to the nearest 1e-7 s, less than 0.06 of a cycle away: reading
    // it back and rounding to the cycle gives the duration again.
    const auto units = static_cast<long long>(
        (static_cast<__int128>(duration) * kDecimals * 2 + kCyclesPerSecond) / (2 * kCyclesPerSecond));
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%07lld", units / kDecimals, units % kDecimals);
    return text;
}

std::string recordedPress(const KeyPress& press, std::string_view name) {
    // "key" is used only if the name reads back as this very press.
    if (keyPressFromName(name) == press) return "key " + std::string(name);
    return "type " + std::string(name);
}

KeyRecording::KeyRecording(std::ostream& out, std::string_view program, const TimeOfDay& start) : out_(out) {
    write("# " + std::string(program) + " recording\ntime-of-day " + formatTimeOfDay(start) + "\n");
}

void KeyRecording::press(Cycles at, const KeyPress& press, std::string_view name) {
    writeWait(at);
    write(recordedPress(press, name) + "\n");
}

void KeyRecording::finish(Cycles at) { writeWait(at); }

void KeyRecording::writeWait(Cycles at) {
    // Presses at the same cycle get no wait between them.
    if (at > last_) write("wait " + recordedSeconds(at - last_) + "\n");
    last_ = at;
}

void KeyRecording::write(const std::string& text) {
    if (!good_) return;
    out_ << text;
    // Flushing brings a failure out at this write, not a later one.
    out_.flush();
    good_ = static_cast<bool>(out_);
    if (!good_ && whenStopped_) whenStopped_();
}

}  // namespace bc
