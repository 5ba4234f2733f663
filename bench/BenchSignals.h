#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// Stereo test material that a benchmark copies into its buffer before every
// iteration, so no iteration processes its own output again.
enum class BenchSignal
{
    noise,    // uniform, peaks near 0 dBFS
    sine,     // 440 Hz at -6 dBFS
    silence,  // digital zero
    clipping, // 440 Hz at +6 dBFS plus noise: beyond full scale most of the time
};

inline const char* benchSignalName (BenchSignal s)
{
    switch (s)
    {
        case BenchSignal::noise: return "noise";
        case BenchSignal::sine: return "sine";
        case BenchSignal::silence: return "silence";
        case BenchSignal::clipping: return "clipping";
    }
    return "";
}

class BenchSource
{
public:
    // Enough material for at least 16 blocks and a third of a second, a
    // whole number of blocks long.
    BenchSource (BenchSignal signal, double rate, int blockSize)
        : frames (blockSize * std::max (16, (int) std::ceil (rate / 3.0 / blockSize))),
          left ((size_t) frames), right ((size_t) frames)
    {
        std::mt19937 rng (7);
        std::uniform_real_distribution<float> u (-1.0f, 1.0f);
        const double w = 2.0 * M_PI * 440.0 / rate;
        for (int i = 0; i < frames; ++i)
        {
            float l = 0.0f, r = 0.0f;
            switch (signal)
            {
                case BenchSignal::noise: l = u (rng); r = u (rng); break;
                case BenchSignal::sine: l = r = (float) (0.5 * std::sin (w * i)); break;
                case BenchSignal::silence: break;
                case BenchSignal::clipping:
                    l = (float) (2.0 * std::sin (w * i)) + 0.25f * u (rng);
                    r = (float) (2.0 * std::sin (w * i + 0.3)) + 0.25f * u (rng);
                    break;
            }
            left[(size_t) i] = l;
            right[(size_t) i] = r;
        }
    }

    // Copies the next block of material.
    void next (float* l, float* r, int n)
    {
        std::copy_n (left.data() + position, n, l);
        std::copy_n (right.data() + position, n, r);
        position += n;
        if (position + n > frames)
            position = 0;
    }

private:
    int frames;
    std::vector<float> left, right;
    int position = 0;
};

// Arguments of the stereo benchmarks: signal, rate in Hz, block size.
inline void stereoBenchArguments (benchmark::internal::Benchmark* b, std::initializer_list<int> rates,
                                  std::initializer_list<int> blockSizes)
{
    b->ArgNames ({ "signal", "rate", "block" });
    for (int s = 0; s < 4; ++s)
        for (int rate : rates)
            for (int block : blockSizes)
                b->Args ({ s, rate, block });
}

// The cases of the output road's benchmarks: every signal at three rates
// and four block sizes.
inline void roadBenchArguments (benchmark::internal::Benchmark* b)
{
    stereoBenchArguments (b, { 48000, 96000, 192000 }, { 16, 128, 512, 4096 });
}

inline void labelSignal (benchmark::State& state)
{
    state.SetLabel (benchSignalName ((BenchSignal) state.range (0)));
}
