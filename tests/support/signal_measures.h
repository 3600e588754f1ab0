// Measures of a rendered sound signal, for the tests of the renderer and of
// what the hosts play with it.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace bc {

// Hertz from the rising zero crossings between `from` and the end.
template <typename Sample>
double measuredPitch(const std::vector<Sample>& samples, std::size_t from, int rate) {
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// The level of one frequency in the samples (Hann window, so that a strong
// tone nearby does not leak into it).
template <typename Sample>
double levelAt(const std::vector<Sample>& samples, double hertz, int rate) {
    const double pi = std::acos(-1.0);
    double re = 0;
    double im = 0;
    const auto n = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double window = 0.5 - 0.5 * std::cos(2 * pi * static_cast<double>(i) / n);
        const double angle = 2 * pi * hertz * static_cast<double>(i) / rate;
        re += static_cast<double>(samples[i]) * window * std::cos(angle);
        im -= static_cast<double>(samples[i]) * window * std::sin(angle);
    }
    return std::hypot(re, im) / n;
}

// The samples at which a sound starts after silence and ends into silence:
// the first sample that is not 0 after at least `quiet` samples of 0, and
// the first sample of 0 that starts such a run.
template <typename Sample>
void soundEdges(const std::vector<Sample>& samples, std::size_t quiet, std::vector<std::size_t>& onsets,
                std::vector<std::size_t>& ends) {
    std::size_t zeros = quiet;  // the signal starts in silence
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            if (zeros >= quiet) onsets.push_back(i);
            zeros = 0;
            continue;
        }
        if (++zeros == quiet && !onsets.empty()) ends.push_back(i + 1 - quiet);
    }
}

}  // namespace bc
