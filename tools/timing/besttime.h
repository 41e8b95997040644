#pragma once
// The timing the benchmarks and rtfconv --bench report: the best of a few rounds, so a round
// disturbed by the rest of the machine does not count.

#include <algorithm>
#include <chrono>

// Seconds of the fastest of `rounds` runs of `work`.
template <typename Work> double bestSeconds(int rounds, Work work) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}
