#include "dsp/fft/HandWrittenRealFFT.h"

#include "dsp/fft/FftwLibrary.h"
#include "dsp/fft/RealFFT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// One forward transform, one inverse and the rescale per iteration: the work
// of one block of a convolution stage or one frame of a phase vocoder. The
// shipped layer (on the Debian FFT library) beside the hand-written one it was
// chosen over, at every length the program uses, and beside the library's own
// plans run bare on its own buffers (estimated and measured plans): the
// layer's overhead.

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

// The library alone: forward, inverse and rescale on its own aligned buffers,
// the plan estimated (argument 1 = 0) or measured (1).
template <typename T>
static void BM_BareFFTW (benchmark::State& state)
{
    using Lib = FftwLibrary<T>;
    const int n = (int) state.range (0);
    const unsigned flags = state.range (1) != 0 ? FFTW_MEASURE : FFTW_ESTIMATE;
    T* x = Lib::allocReal ((size_t) n);
    auto* bins = Lib::allocComplex ((size_t) n / 2 + 1);
    auto forward = Lib::planForward (n, x, bins, flags);
    auto inverse = Lib::planInverse (n, bins, x, flags | FFTW_DESTROY_INPUT);
    const auto signal = testSignal<T> (n);
    std::copy (signal.begin(), signal.end(), x);
    for (auto _ : state)
    {
        Lib::execute (forward);
        Lib::execute (inverse);
        for (int i = 0; i < n; ++i)
            x[i] *= (T) 1 / (T) n;
        benchmark::DoNotOptimize (x);
    }
    state.SetItemsProcessed (state.iterations());
    Lib::destroy (forward);
    Lib::destroy (inverse);
    Lib::release (x);
    Lib::release (bins);
}
BENCHMARK (BM_BareFFTW<double>)->ArgsProduct ({ { 128, 256, 1024, 2048, 16384 }, { 0, 1 } });
BENCHMARK (BM_BareFFTW<float>)->ArgsProduct ({ { 256, 512, 1024, 2048, 4096 }, { 0, 1 } });
