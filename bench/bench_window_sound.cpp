// The speaker in the window, measured through SDL's file audio driver: plays
// 100 roll sounds and 20 fanfares in a window whose audio device writes to a
// file, then finds every record boundary in the file and compares it with
// its place from the sum of base ticks, and every sound with the same sound
// in the headless WAV file.
//
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE bench_window_sound FRAMES FILE
//
// (run under a display; bench/run-all runs it under Xvfb).  Prints one line
// of figures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_sounds.h"
#include "hosts/headless/virtual_host.h"
#include "hosts/headless/wav_writer.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/machine.h"
#include "tests/support/signal_measures.h"

namespace bc {
namespace {

constexpr int kRolls = 100;
constexpr int kFanfares = 20;
constexpr int kRate = 48'000;
constexpr std::size_t kQuiet = 16;
// A tone after silence starts on the rising edge of its wave, its first
// sample 0; its ramp out reaches 0 this many samples after its end.
constexpr std::size_t kOnsetSamples = 1;
constexpr std::size_t kRampSamples = 47;

// The sequence both hosts play: each sound, then half a second of silence.
void playSounds(Host& host, Speaker& speaker) {
    const auto rest = [&] {
        host.waitUntil([&] { return !speaker.playbackActive(); }, kNoDeadline, Host::WaitKind::Time);
        host.waitUntil([] { return false; }, host.now() + kCyclesPerSecond / 2, Host::WaitKind::Time);
    };
    for (int n = 0; n < kRolls; ++n) {
        playRollSound(speaker);
        rest();
    }
    for (int n = 0; n < kFanfares; ++n) {
        speaker.playMusic(kFanfare);
        rest();
    }
}

// Where each tone starts and ends, in base ticks from the start of its sound.
struct Pattern {
    std::vector<int> onsets;
    std::vector<int> ends;
};

Pattern rollPattern() { return {{0, 154, 269, 345}, {66, 203, 302, 361}}; }

Pattern fanfarePattern() {
    Pattern pattern;
    for (int note = 0; note < 20; ++note) {
        pattern.onsets.push_back(35 * note);
        pattern.ends.push_back(35 * note + 31);
    }
    return pattern;
}

double samplesOfTicks(int ticks) { return ticks * static_cast<double>(kBaseTickCycles) * kRate / kCyclesPerSecond; }

// One sound of the run: its tones' onsets and ends (after a ramp), in samples.
struct Sound {
    std::vector<std::size_t> onsets;
    std::vector<std::size_t> ends;
};

// The sounds, told apart by the silence between them (a sound's longest
// rest is 151 ms; a slow device may shorten the half second between sounds).
std::vector<Sound> soundsOf(const std::vector<float>& samples) {
    std::vector<std::size_t> onsets, ends;
    soundEdges(samples, kQuiet, onsets, ends);
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < onsets.size() && i < ends.size(); ++i) {
        if (sounds.empty() || onsets[i] - sounds.back().ends.back() > kRate / 4) sounds.emplace_back();
        sounds.back().onsets.push_back(onsets[i]);
        sounds.back().ends.push_back(ends[i]);
    }
    return sounds;
}

std::vector<float> headlessSamples() {
    VirtualHost host;
    FileLocations locations{".", std::nullopt, "."};
    Machine machine(host, locations);
    std::ostringstream out;
    WavWriter wav(out);
    host.setSoundSink([&](const SoundEvent& event) { wav.add(event); });
    host.attachTones(&machine.speaker);
    playSounds(host, machine.speaker);
    wav.finish(host.now());
    const std::string file = out.str();
    std::vector<float> samples((file.size() - 44) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t value = 0;
        std::memcpy(&value, file.data() + 44 + 2 * i, 2);
        samples[i] = value;
    }
    return samples;
}

// One sound of the window against its pattern and against the same sound of the WAV.
struct SoundCheck {
    bool matched = false;  // as many tones as its pattern, in both
    double worst = 0;      // the boundary farthest from its place, in samples
    std::string errors;    // each tone's onset and end against its place
    int boundaries = 0;
    std::int64_t worstAgainstWav = 0;
    int equalTones = 0;
    std::int64_t lengthAgainstWav = 0;  // samples longer than in the WAV (less than 0: cut)
};

SoundCheck check(const Pattern& pattern, const Sound& heard, const std::vector<float>& window, const Sound& written,
                 const std::vector<float>& headless) {
    SoundCheck result;
    result.lengthAgainstWav = static_cast<std::int64_t>(heard.ends.back() - heard.onsets.front()) -
                              static_cast<std::int64_t>(written.ends.back() - written.onsets.front());
    if (heard.onsets.size() != pattern.onsets.size() || written.onsets.size() != pattern.onsets.size()) return result;
    result.matched = true;
    // Every boundary against its place from the sum of base ticks, measured
    // from the start of its sound; and against the same boundary of the
    // headless WAV.
    const auto reference = static_cast<double>(heard.onsets[0] - kOnsetSamples);
    for (std::size_t k = 0; k < pattern.onsets.size(); ++k) {
        const double onsetError = heard.onsets[k] - kOnsetSamples - reference - samplesOfTicks(pattern.onsets[k]);
        const double endError = heard.ends[k] - kRampSamples - reference - samplesOfTicks(pattern.ends[k]);
        result.worst = std::max({result.worst, std::abs(onsetError), std::abs(endError)});
        result.errors += " " + std::to_string(std::lround(onsetError)) + "/" + std::to_string(std::lround(endError));
        result.boundaries += k > 0 ? 2 : 1;
        const auto apart = [&](std::size_t windowAt, std::size_t wavAt) {
            return std::abs((static_cast<std::int64_t>(windowAt) - static_cast<std::int64_t>(heard.onsets[0])) -
                            (static_cast<std::int64_t>(wavAt) - static_cast<std::int64_t>(written.onsets[0])));
        };
        result.worstAgainstWav = std::max({result.worstAgainstWav, apart(heard.onsets[k], written.onsets[k]),
                                           apart(heard.ends[k], written.ends[k])});
        const std::size_t length = heard.ends[k] - heard.onsets[k];
        bool equal = length == written.ends[k] - written.onsets[k];
        for (std::size_t i = 0; equal && i < length; ++i) equal = window[heard.onsets[k] + i] == headless[written.onsets[k] + i];
        result.equalTones += equal;
    }
    return result;
}

bool exact(const SoundCheck& sound) { return sound.matched && sound.worst <= 1 && sound.lengthAgainstWav == 0; }

int run(int frames, const std::string& file) {
    WindowOptions options;
    options.volume = 100;
    options.audioBufferFrames = frames;
    SdlHost host(options);
    FileLocations locations{".", std::nullopt, "."};
    Machine machine(host, locations);
    const Cycles started = host.now();
    Cycles ended = 0;
    host.run(machine.screen, machine.keyboard, machine.speaker, [&] {
        playSounds(host, machine.speaker);
        ended = host.now();
        return ExitStatus::Normal;
    });

    std::ifstream in(file, std::ios::binary);
    std::vector<float> window;
    // In the WAV file's steps, so that both are read alike.
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        window.push_back(std::round(sample * 32767));
    const std::vector<Sound> windowSounds = soundsOf(window);
    const std::vector<float> headless = headlessSamples();
    const std::vector<Sound> headlessSounds = soundsOf(headless);

    // The first sound of the run apart: it is published before the device
    // has played anything, so a device that starts late meets it alone.
    SoundCheck first;
    int boundaries = 0;
    int exactSounds = 0;
    double worst = 0;
    std::int64_t worstAgainstWav = 0;
    int equalTones = 0;
    for (std::size_t n = 0; n < kRolls + kFanfares && n < windowSounds.size() && n < headlessSounds.size(); ++n) {
        const SoundCheck sound = check(n < kRolls ? rollPattern() : fanfarePattern(), windowSounds[n], window,
                                       headlessSounds[n], headless);
        if (!exact(sound)) {
            std::fprintf(stderr, "sound %zu, %lld samples longer than in the WAV, samples off (onset/end):%s\n", n,
                         static_cast<long long>(sound.lengthAgainstWav), sound.matched ? sound.errors.c_str() : " tones missing");
        }
        if (n == 0) {
            first = sound;
            continue;
        }
        boundaries += sound.boundaries;
        exactSounds += exact(sound);
        worst = std::max(worst, sound.worst);
        worstAgainstWav = std::max(worstAgainstWav, sound.worstAgainstWav);
        equalTones += sound.equalTones;
    }

    const double seconds = static_cast<double>(ended - started) / kCyclesPerSecond;
    std::printf("{\"frames\": %d, \"device_pace\": %.5f, \"sounds\": %zu, "
                "\"first_exact\": %s, \"first_worst_boundary_error\": %.3f, \"first_against_wav\": %lld, "
                "\"expected_sounds\": %d, \"exact_sounds\": %d, \"boundaries\": %d, "
                "\"worst_boundary_error\": %.3f, \"worst_against_wav\": %lld, \"tones_equal_to_wav\": %d}\n",
                frames, static_cast<double>(window.size()) / (seconds * kRate), windowSounds.size(),
                exact(first) ? "true" : "false", first.matched ? first.worst : -1.0,
                static_cast<long long>(first.lengthAgainstWav), kRolls + kFanfares - 1, exactSounds, boundaries, worst,
                static_cast<long long>(worstAgainstWav), equalTones);
    return 0;
}

}  // namespace
}  // namespace bc

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE bench_window_sound FRAMES FILE\n";
        return 2;
    }
    try {
        return bc::run(std::stoi(argv[1]), argv[2]);
    } catch (const std::exception& error) {
        // A window that cannot open, most often: said at once, so that the script that runs this ends.
        std::cerr << "bench_window_sound: " << error.what() << "\n";
        return 1;
    }
}
