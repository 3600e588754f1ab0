// A headless run longer than its WAV file can hold: shown with a file that
// holds one second, where the real one holds 12 h 25 min.
#include "app/headless_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace bc {
namespace {

namespace fs = std::filesystem;

std::uint32_t littleEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(HeadlessRun, AudioPastWhatItsFileHoldsIsToldIncomplete) {
    constexpr std::uint64_t kOneSecond = WavWriter::kSampleRate;
    const struct {
        const char* what;
        std::uint64_t mostSamples;
        ExitStatus status;
        std::uint64_t samples;
        bool told;
    } cases[] = {
        {"a run of two seconds in a file of one", kOneSecond, ExitStatus::OutputLost, kOneSecond, true},
        {"a run of two seconds in a file of three", 3 * kOneSecond, ExitStatus::ScriptRanOut, 2 * kOneSecond, false},
    };
    for (const auto& c : cases) {
        const test::TempFolder temp;
        Options options;
        options.headless = true;
        // The first prompt waits two seconds, then for a key the script no longer has.
        options.script = temp.write("script.txt", "wait 2\nkey Shift\n").string();
        options.snapDir = temp.root();
        options.audioOut = temp.root() / "audio.wav";
        std::ostringstream errors;
        std::streambuf* const standardError = std::cerr.rdbuf(errors.rdbuf());
        const ExitStatus status =
            runHeadless(options, FileLocations{BC_DATA_DIR, std::nullopt, temp.root()}, OutputLimits{c.mostSamples});
        std::cerr.rdbuf(standardError);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(errors.str(), c.told ? "bible-circuit: the audio file " + options.audioOut->string() +
                                             " is incomplete: a WAV file holds 0:00:01 of sound, and the run went on "
                                             "past it\n"
                                       : "")
            << c.what;
        // What it holds is a whole WAV file, its sizes filled in.
        const std::string wav = test::fileContents(*options.audioOut);
        ASSERT_EQ(wav.size(), 44 + 2 * c.samples) << c.what;
        EXPECT_EQ(littleEndianAt(wav, 4), 36 + 2 * c.samples) << c.what;
        EXPECT_EQ(littleEndianAt(wav, 40), 2 * c.samples) << c.what;
    }
}

}  // namespace
}  // namespace bc
