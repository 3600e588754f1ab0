// The melody interpreter over arbitrary strings: each string plays, or stops
// with "Illegal function call" after the notes before the bad command; the
// queue never holds more than its 38 records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/headless/virtual_host.h"
#include "platform/core/errors.h"
#include "platform/sound/speaker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) return 0;
    bc::VirtualHost host;
    bc::Speaker speaker(host);
    host.attachTones(&speaker);
    const std::string music(reinterpret_cast<const char*>(data), size);
    try {
        speaker.playMusic(music);
    } catch (const bc::BasicError& error) {
        if (error.code() != static_cast<int>(bc::ErrorCode::IllegalFunctionCall)) std::abort();
    }
    if (speaker.waitingRecords() > 38) std::abort();
    // Whatever was queued plays out in bounded time: at most a full queue of
    // the longest records behind the one playing.
    host.runFor(39 * 65535 * bc::kBaseTickCycles);
    if (speaker.playbackActive()) std::abort();
    return 0;
}
