#include "dsp/fft/HandWrittenRealFFT.h"

#include "dsp/fft/RealFFT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// One forward transform, one inverse and the rescale per iteration: the work
// of one block of a convolution stage or one frame of a phase vocoder. The
// shipped layer (on the Debian FFT library) beside the hand-written one it was
// chosen over, at every length the program uses.

namespace
{
template <typename T>
std::vector<T> testSignal (int n)
{
    std::vector<T> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (T) std::sin (0.1 * i) + (T) 0.25 * (T) std::cos (1.7 * i);
    return x;
}

template <typename Fft, typename T>
void runTransformPairs (benchmark::State& state)
{
    const int n = (int) state.range (0);
    Fft fft (n);
    auto x = testSignal<T> (n);
    std::vector<T> spectrum ((size_t) n);
    for (auto _ : state)
    {
        fft.forward (x.data(), spectrum.data());
        fft.inverse (spectrum.data(), x.data());
        fft.rescale (x.data());
        benchmark::DoNotOptimize (x.data());
    }
    state.SetItemsProcessed (state.iterations());
}
} // namespace

template <typename T>
static void BM_RealFFT (benchmark::State& state)
{
    runTransformPairs<RealFFT<T>, T> (state);
}

template <typename T>
static void BM_HandWrittenRealFFT (benchmark::State& state)
{
    runTransformPairs<HandWrittenRealFFT<T>, T> (state);
}

BENCHMARK (BM_RealFFT<double>)->Arg (128)->Arg (256)->Arg (1024)->Arg (2048)->Arg (16384);
BENCHMARK (BM_HandWrittenRealFFT<double>)->Arg (128)->Arg (256)->Arg (1024)->Arg (2048)->Arg (16384);
BENCHMARK (BM_RealFFT<float>)->Arg (256)->Arg (512)->Arg (1024)->Arg (2048)->Arg (4096);
BENCHMARK (BM_HandWrittenRealFFT<float>)->Arg (256)->Arg (512)->Arg (1024)->Arg (2048)->Arg (4096);
