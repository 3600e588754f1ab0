/*
 * Turns a music string into tone records, handing each to the caller's queue as soon as its
 * command is read. MusicReader splits the text into command letters and numbers; the loop in
 * interpret then changes state_ or has RecordMaker compute a length and queue a note or rest.
 * RecordMaker refers to the same state_, so a new tempo, default length or articulation holds from
 * the next note on. Settings stay in the interpreter from one string to the next. A refused
 * command ends the reading, but records already queued and settings already made remain.
 */
#include "platform/sound/music_interpreter.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/errors.h"
#include "platform/sound/fail_places.h"
#include "platform/sound/tone_rules.h"

namespace bc {

namespace {

constexpr int kShortestLength = 64;
constexpr int kLowestTempo = 32;
constexpr int kHighestTempo = 255;
// Seven octaves of 12: note 1 is C of octave 0, note 84 is B of octave 6.
constexpr int kHighestNoteNumber = 84;
constexpr int kSemitonesPerOctave = 12;
// A whole note at tempo T lasts 96000 / T units (1/22 clock tick each).
constexpr int kWholeNoteUnitsAtTempo1 = 96000;
constexpr std::size_t kNumberDigits = 4;

[[noreturn]] void refuse(FailPlace place) { fail(ErrorCode::IllegalFunctionCall, place); }

// The characters of a music string, read one command at a time.
class MusicReader {
public:
    explicit MusicReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    void skipBlanks() {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // The next character in upper case, or '\0' at the end.
    char peek() const {
        // The cast matters: toupper is undefined for negative values, which a plain char above 127
        // can have.
        return atEnd() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
    }
    char take() {
        const char c = peek();
        if (!atEnd()) ++pos_;
        return c;
    }
    bool takeIf(char c) {
        if (atEnd() || peek() != c) return false;
        ++pos_;
        return true;
    }

    // Up to four decimal digits, or five when they end the string; none gives nullopt.
    std::optional<int> number() {
        const std::size_t start = pos_;
        while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        const std::size_t digits = pos_ - start;
        if (digits == 0) return std::nullopt;
        // Leading zeros count as digits, so 00120 passes only at the very end of the string. Five
        // digits at most also keep the value within an int.
        if (digits > kNumberDigits && !(digits == kNumberDigits + 1 && atEnd()))
            refuse(sound_place::kMusicNumber);
        int value = 0;
        for (std::size_t i = start; i < pos_; ++i) value = value * 10 + (text_[i] - '0');
        return value;
    }

    int requiredNumber(int lowest, int highest) {
        // A missing number and one out of range are refused at different places, so the error
        // report tells them apart.
        const std::optional<int> value = number();
        if (!value) refuse(sound_place::kMusicNumber);
        if (*value < lowest || *value > highest) refuse(sound_place::kMusicRange);
        return *value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The semitone of a note letter within its octave.
int letterSemitone(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        default: return 11;  // B
    }
}

// Queues one note or rest of the given length in units.
class RecordMaker {
public:
    RecordMaker(const MusicState& state, const MusicInterpreter::RecordSink& queue)
        : state_(state), queue_(queue) {}

    // The units of a note of length n (1..64) with the given number of dots.
    std::uint32_t units(int length, int dots) const {
        // At tempo 120 a length of 4 gives 96000 / 480 = 200 units. Each dot adds half of the
        // previous addition, so two dots make 200 + 100 + 50 = 350.
        std::uint32_t added = static_cast<std::uint32_t>(kWholeNoteUnitsAtTempo1 / (state_.tempo * length));
        std::uint32_t total = added;
        for (int i = 0; i < dots && added > 0; ++i) {
            added /= 2;
            total += added;
        }
        return total;
    }

    void note(std::uint32_t u, int octave, int semitone) const {
        if (u == 0) return;
        const std::uint16_t divisor = toneDivisor(noteFrequency(octave, semitone));
        std::uint32_t sound = u;
        std::uint32_t gap = 0;
        switch (state_.articulation) {
            case Articulation::Normal:
                // Of 200 units, 175 sound and 25 are the gap; staccato gives 150 and 50. Both
                // divisions round down, so a very short note may get no gap, while the minimum of
                // 1 keeps its sound from vanishing.
                sound = std::max<std::uint32_t>(7 * u / 8, 1);
                gap = u / 8;
                break;
            case Articulation::Legato: break;
            case Articulation::Staccato:
                sound = std::max<std::uint32_t>(3 * u / 4, 1);
                gap = u / 4;
                break;
        }
        queue_(ToneRecord{true, baseTicksOf(sound), divisor});
        if (gap != 0) queue_(ToneRecord{false, baseTicksOf(gap), 0});
    }

    void rest(std::uint32_t u) const {
        // A rest is queued with divisor 0 like a gap, but with true in the first field, as a
        // sounding note has.
        if (u != 0) queue_(ToneRecord{true, baseTicksOf(u), 0});
    }

private:
    const MusicState& state_;
    const MusicInterpreter::RecordSink& queue_;
};

}  // namespace

void MusicInterpreter::interpret(std::string_view music, const RecordSink& queue) {
    MusicReader reader(music);
    const RecordMaker make(state_, queue);
    for (reader.skipBlanks(); !reader.atEnd(); reader.skipBlanks()) {
        const char command = reader.take();
        switch (command) {
            case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
                int semitone = letterSemitone(command);
                if (reader.takeIf('#') || reader.takeIf('+')) {
                    // Refusing these, and C or F with a minus below, keeps the semitone within 0
                    // to 11, so an accidental never crosses into another octave.
                    if (command == 'B' || command == 'E') refuse(sound_place::kMusicNote);
                    ++semitone;
                } else if (reader.takeIf('-')) {
                    if (command == 'C' || command == 'F') refuse(sound_place::kMusicNote);
                    --semitone;
                }
                int length = reader.number().value_or(0);
                if (length > kShortestLength) refuse(sound_place::kMusicRange);
                // A written 0 counts like no number at all: both take the default length.
                if (length == 0) length = state_.defaultLength;
                int dots = 0;
                while (reader.takeIf('.')) ++dots;
                make.note(make.units(length, dots), state_.octave, semitone);
                break;
            }
            case 'N': {
                const int number = reader.requiredNumber(0, kHighestNoteNumber);
                const std::uint32_t u = make.units(state_.defaultLength, 0);
                if (number == 0) {
                    make.rest(u);
                } else {
                    // Note 34 gives 33 / 12 = 2 and remainder 9, which is A of octave 2. The
                    // current octave is neither used nor changed.
                    make.note(u, (number - 1) / kSemitonesPerOctave, (number - 1) % kSemitonesPerOctave);
                }
                break;
            }
            case 'P': {
                const int length = reader.requiredNumber(0, kShortestLength);
                // P0 is accepted and queues nothing, unlike N0, which rests for the default
                // length.
                if (length != 0) make.rest(make.units(length, 0));
                break;
            }
            case 'L': state_.defaultLength = reader.requiredNumber(1, kShortestLength); break;
            case 'O': state_.octave = reader.requiredNumber(0, kTopOctave); break;
            // At the top or bottom octave a further step is ignored, whereas O with a number out
            // of range is refused.
            case '>': state_.octave = std::min(state_.octave + 1, kTopOctave); break;
            case '<': state_.octave = std::max(state_.octave - 1, 0); break;
            case 'T': state_.tempo = reader.requiredNumber(kLowestTempo, kHighestTempo); break;
            case 'M':
                // Blanks are skipped only between commands, so the second letter must follow M
                // directly.
                switch (reader.take()) {
                    case 'N': state_.articulation = Articulation::Normal; break;
                    case 'L': state_.articulation = Articulation::Legato; break;
                    case 'S': state_.articulation = Articulation::Staccato; break;
                    case 'F': state_.foreground = true; break;
                    case 'B': state_.foreground = false; break;
                    default: refuse(sound_place::kMusicCommand);
                }
                break;
            default: refuse(sound_place::kMusicCommand);
        }
    }
}

}  // namespace bc
