// The speaker on the headless host: melodies queued, played in virtual time
// and written as a WAV file into memory.  Reports how many virtual seconds
// pass per real second, and checks that the WAV holds exactly the samples of
// the base ticks played.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_sounds.h"
#include "hosts/sound_timeline/timeline_player.h"
#include "hosts/headless/virtual_host.h"
#include "hosts/headless/wav_writer.h"
#include "platform/sound/speaker.h"

namespace bc {
namespace {

// Passes playback on to the speaker and counts the base ticks it plays.
class TickCounter : public ToneSource {
public:
    explicit TickCounter(ToneSource& tones) : tones_(tones) {}
    bool playbackActive() const override { return tones_.playbackActive(); }
    std::uint16_t soundingDivisor() const override { return tones_.soundingDivisor(); }
    void elapseBaseTick() override {
        if (tones_.playbackActive()) ++ticks;
        tones_.elapseBaseTick();
    }
    std::int64_t ticks = 0;

private:
    ToneSource& tones_;
};

// A valid music string of a few short notes and rests, with changes of
// tempo, length, octave and articulation.
std::string randomMusic(std::mt19937& random) {
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::string music;
    const auto command = [&](char letter, int value) {
        music += letter;
        music += std::to_string(value);
    };
    if (between(0, 3) == 0) command('T', between(150, 255));
    if (between(0, 3) == 0) command('L', between(16, 64));
    if (between(0, 3) == 0) command('O', between(0, 6));
    if (between(0, 5) == 0) {
        music += 'M';
        music += "NLS"[between(0, 2)];
    }
    for (int notes = between(1, 3); notes > 0; --notes) {
        switch (between(0, 9)) {
            case 0: command('P', between(16, 64)); break;
            case 1: command('N', between(0, 84)); break;
            case 2: music += between(0, 1) ? '>' : '<'; break;
            default: {
                const char letter = "CDEFGAB"[between(0, 6)];
                music += letter;
                if (letter != 'B' && letter != 'E' && between(0, 3) == 0) music += '#';  // B# and E# are refused
                if (between(0, 1)) music += std::to_string(between(16, 64));
                if (between(0, 4) == 0) music += '.';
            }
        }
        if (between(0, 2) == 0) music += ' ';
    }
    return music;
}

struct RunFigures {
    double virtualSeconds = 0;
    std::uint64_t samples = 0;
    double expectedSamples = 0;
};

RunFigures playThroughWav(const std::vector<std::string>& melodies) {
    VirtualHost host;
    Speaker speaker(host);
    TickCounter counter(speaker);
    host.attachTones(&counter);
    std::ostringstream out;
    WavWriter wav(out);
    host.setSoundSink([&](const SoundEvent& event) { wav.add(event); });
    for (const std::string& music : melodies) speaker.playMusic(music);
    speaker.beep();  // waits for the queue to run empty
    wav.finish(host.now());
    RunFigures figures;
    figures.virtualSeconds = static_cast<double>(host.now()) / kCyclesPerSecond;
    figures.samples = wav.sampleCount();
    figures.expectedSamples =
        static_cast<double>(counter.ticks) * WavWriter::kSampleRate * kBaseTickCycles / kCyclesPerSecond;
    benchmark::DoNotOptimize(out.str().size());
    return figures;
}

void report(benchmark::State& state, const RunFigures& figures, std::int64_t runs) {
    const double deviation = std::abs(static_cast<double>(figures.samples) - figures.expectedSamples);
    if (deviation > 1.0) state.SkipWithError("the WAV's sample count is not that of the base ticks played");
    state.counters["virtual_s_per_s"] =
        benchmark::Counter(figures.virtualSeconds * static_cast<double>(runs), benchmark::Counter::kIsRate);
    state.counters["virtual_s"] = figures.virtualSeconds;
    state.counters["samples"] = static_cast<double>(figures.samples);
    state.counters["sample_deviation"] = deviation;
}

void BM_Fanfare(benchmark::State& state) {
    const std::vector<std::string> melodies = {std::string(kFanfare)};
    RunFigures figures;
    for (auto _ : state) figures = playThroughWav(melodies);
    report(state, figures, state.iterations());
}
BENCHMARK(BM_Fanfare)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_TenThousandRandomMelodies(benchmark::State& state) {
    std::mt19937 random(1234);
    std::vector<std::string> melodies;
    for (int i = 0; i < 10'000; ++i) melodies.push_back(randomMusic(random));
    RunFigures figures;
    for (auto _ : state) figures = playThroughWav(melodies);
    report(state, figures, state.iterations());
}
BENCHMARK(BM_TenThousandRandomMelodies)->UseRealTime()->Unit(benchmark::kMillisecond);

double threadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// The window's audio callback: 1024 frames at 48 kHz rendered from the
// timeline while the fanfare plays, again and again.  Reports the mean and
// the worst time of one callback as a share of the 21.3 ms the buffer lasts:
// the worst by the clock (a busy machine's preemption included) and by the
// thread's own processor time.
void BM_AudioCallback1024(benchmark::State& state) {
    constexpr int kFrames = 1024;
    constexpr int kRate = 48'000;
    // The fanfare's events, repeated every 1.5 s for as long as the benchmark runs.
    std::vector<SoundEvent> fanfare;
    {
        VirtualHost host;
        Speaker speaker(host);
        host.setSoundSink([&](const SoundEvent& event) { fanfare.push_back(event); });
        host.attachTones(&speaker);
        speaker.playMusic(kFanfare);
        speaker.beep();
    }
    const Cycles period = 3 * kCyclesPerSecond / 2;
    SoundTimeline timeline;
    TimelinePlayer player(timeline, kRate, toneAmplitude(100), kFrames);
    std::vector<float> buffer(kFrames);
    std::int64_t call = 0;
    std::size_t next = 0;
    double worst = 0;
    double worstCpu = 0;
    double total = 0;
    for (auto _ : state) {
        const Cycles now = call * kFrames * kCyclesPerSecond / kRate;
        // Publish what is due before this callback, as the game's playback would have.
        for (;;) {
            const SoundEvent& event = fanfare[next % fanfare.size()];
            const Cycles at = event.at + static_cast<Cycles>(next / fanfare.size()) * period;
            if (at > now) break;
            timeline.publish({at, event.kind, event.divisor});
            ++next;
        }
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        player.fill(buffer.data(), buffer.size(), now);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        worstCpu = std::max(worstCpu, threadSeconds() - cpuStart);
        benchmark::DoNotOptimize(buffer.data());
        worst = std::max(worst, took.count());
        total += took.count();
        ++call;
    }
    const double bufferSeconds = static_cast<double>(kFrames) / kRate;
    state.counters["mean_share"] = total / static_cast<double>(call) / bufferSeconds;
    state.counters["worst_share"] = worst / bufferSeconds;
    state.counters["worst_cpu_share"] = worstCpu / bufferSeconds;
}
BENCHMARK(BM_AudioCallback1024)->Iterations(20'000);

}  // namespace
}  // namespace bc

BENCHMARK_MAIN();
