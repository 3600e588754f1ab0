// The speaker, virtual time and the WAV writer over any sequence of tones,
// bells and waits, the waits as long as a script's longest (a thousand
// million seconds).  Virtual time passes exactly as waited and never runs
// back; the speaker's events come in order of time, one bell event for each
// bell; the queue never holds more than its 38 records; each bell sounds
// once the queue has played out.  A run short enough to write is written as
// a WAV file, whose header gives the sizes of what follows, whose samples
// stay within the peaks of a tone and the bell together, and which is
// silent before the first sound and once the last has stopped and faded.
//
// Each step is a byte (its kind) and two bytes of argument.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/sound_timeline/sound_event.h"
#include "hosts/sound_timeline/speaker_renderer.h"
#include "hosts/headless/virtual_host.h"
#include "hosts/headless/wav_writer.h"
#include "platform/core/errors.h"
#include "platform/sound/speaker.h"

namespace {

[[noreturn]] void breach(const std::string& what) {
    std::fprintf(stderr, "sound and time: %s\n", what.c_str());
    std::abort();
}

// The longest wait a script may give, and the longest run written as a WAV file.
constexpr bc::Cycles kLongestWait = 1'000'000'000 * bc::kCyclesPerSecond;
constexpr bc::Cycles kLongestWritten = 30 * bc::kCyclesPerSecond;
// How long a sound may take to fade out after it stops: the bell's length
// and the ramp of a millisecond, with a millisecond to spare.
constexpr bc::Cycles kFadeOut =
    static_cast<bc::Cycles>(bc::SpeakerRenderer::kBellSeconds * bc::kCyclesPerSecond) + bc::kCyclesPerSecond / 500;

struct Step {
    std::uint8_t kind;
    std::uint16_t value;
};

std::vector<Step> stepsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<Step> steps;
    for (std::size_t at = 0; at + 3 <= size; at += 3)
        steps.push_back({static_cast<std::uint8_t>(data[at] % 4), static_cast<std::uint16_t>(data[at + 1] | data[at + 2] << 8)});
    return steps;
}

bc::Cycles waitOf(const Step& step) {
    // Short waits in milliseconds; long ones in steps up to the longest.
    return step.kind == 1 ? step.value * bc::kCyclesPerSecond / 1000 : kLongestWait / 65535 * step.value;
}

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
                                      static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
                                      static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
}

std::int64_t samplesTo(bc::Cycles at) { return bc::sampleAt(at, bc::WavWriter::kSampleRate); }

void checkWav(const std::string& wav, const std::vector<bc::SoundEvent>& events, bc::Cycles end) {
    const auto samples = static_cast<std::size_t>(samplesTo(end));
    if (wav.size() != 44 + 2 * samples) breach("a WAV file of " + std::to_string(wav.size()) + " bytes");
    if (wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 8, "WAVEfmt ") != 0 || wav.compare(36, 4, "data") != 0) {
        breach("a WAV header without its tags");
    }
    if (le32(wav, 4) != wav.size() - 8 || le32(wav, 40) != 2 * samples || le32(wav, 24) != bc::WavWriter::kSampleRate) {
        breach("a WAV header whose sizes do not match");
    }
    // Silent before the first event, and after the last once it has faded
    // when that one stopped the sound.
    std::size_t firstSound = samples, silentFrom = samples;
    if (!events.empty()) {
        firstSound = static_cast<std::size_t>(samplesTo(events.front().at));
        if (events.back().kind == bc::SoundEvent::Kind::Stop) {
            const auto lastBell = std::find_if(events.rbegin(), events.rend(), [](const bc::SoundEvent& event) {
                return event.kind == bc::SoundEvent::Kind::Bell;
            });
            const bc::Cycles stopped = std::max(events.back().at, lastBell == events.rend() ? 0 : lastBell->at);
            silentFrom = std::min(samples, static_cast<std::size_t>(samplesTo(stopped + kFadeOut)));
        }
    }
    const double peak = 2 * bc::WavWriter::amplitude() * 32767 + 1;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto value = static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[44 + 2 * i]) |
                                                     static_cast<std::uint8_t>(wav[45 + 2 * i]) << 8);
        if (std::abs(value) > peak) breach("sample " + std::to_string(i) + " is " + std::to_string(value));
        if (value != 0 && (i < firstSound || i >= silentFrom)) breach("sample " + std::to_string(i) + " sounds in silence");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Step> steps = stepsOf(data, size);
    bc::Cycles waited = 0;
    for (const Step& step : steps) waited += step.kind == 1 || step.kind == 2 ? waitOf(step) : 0;
    bc::VirtualHost host;
    bc::Speaker speaker(host);
    host.attachTones(&speaker);
    std::vector<bc::SoundEvent> events;
    std::ostringstream wavFile;
    std::optional<bc::WavWriter> wav;
    if (waited <= kLongestWritten) wav.emplace(wavFile);
    host.setSoundSink([&](const bc::SoundEvent& event) {
        if (event.at < (events.empty() ? 0 : events.back().at) || event.at > host.now()) {
            breach("a sound event out of order");
        }
        events.push_back(event);
        if (wav) wav->add(event);
    });

    for (const Step& step : steps) {
        const bc::Cycles before = host.now();
        try {
            switch (step.kind) {
                case 0: speaker.playTone(step.value % 33000, (step.value >> 8) / 32.0); break;
                case 1:
                case 2:
                    host.runFor(waitOf(step));
                    if (host.now() != before + waitOf(step)) breach("a wait that did not pass exactly");
                    break;
                case 3: {
                    const int bells = host.bellCount();
                    speaker.beep();
                    if (speaker.playbackActive() || host.bellCount() != bells + 1) breach("a bell before the tones ended");
                    break;
                }
            }
        } catch (const bc::BasicError& error) {
            if (error.code() != static_cast<int>(bc::ErrorCode::IllegalFunctionCall)) breach("a step failed otherwise");
        }
        if (host.now() < before) breach("time ran back");
        if (speaker.waitingRecords() > 38) breach("the tone queue overflowed");
    }
    const auto bells = std::count_if(events.begin(), events.end(), [](const bc::SoundEvent& event) {
        return event.kind == bc::SoundEvent::Kind::Bell;
    });
    if (bells != host.bellCount()) breach("a bell without its event");
    if (wav) {
        wav->finish(host.now());
        checkWav(wavFile.str(), events, host.now());
    }
    return 0;
}
