// The melody interpreter: reads a music string command by command and turns
// its notes and rests into tone records.  Its settings (MusicState) stay in
// force from one melody to the next for the whole run.
#pragma once

#include <functional>
#include <string_view>

#include "platform/sound/tone_record.h"

namespace bc {

enum class Articulation { Normal, Legato, Staccato };

struct MusicState {
    int tempo = 120;  // quarter notes a minute
    int octave = 4;
    int defaultLength = 4;  // 1 whole, 2 half, 4 quarter ... 64
    Articulation articulation = Articulation::Normal;
    bool foreground = true;
};

class MusicInterpreter {
public:
    using RecordSink = std::function<void(const ToneRecord&)>;

    // Hands each record to queue in order.  A malformed command fails with
    // "Illegal function call" after the records before it have been handed on.
    void interpret(std::string_view music, const RecordSink& queue);

    const MusicState& state() const { return state_; }

private:
    MusicState state_;
};

}  // namespace bc
