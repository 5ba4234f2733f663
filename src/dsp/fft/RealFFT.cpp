#include "dsp/fft/RealFFT.h"

#include "dsp/fft/FftwLibrary.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>

// The transforms run on the Debian FFT library: measured 1.4 to 3 times
// faster than our own radix-4 code at every length we use, copies into its
// buffers included (bench/dsp/fft/RealFFTBench.cpp).
// Plans are made once per length and type for the whole process, by the
// first instance of that length, and shared by every later one: executing a
// plan on other arrays of the same alignment is thread-safe. The library's
// planner is not, so planning is serialised.
// The plans are estimated (FFTW_ESTIMATE): instant, and the same arithmetic on
// every run. Measured plans ran 0 to 27 % faster here but took 0.2 s (256
// points) to 150 s (2^20) to make, on the thread that builds the first
// instance: a plug-in scan or load would stall for it.

namespace
{
// The flags of the plans every instance shares: the forward transform may
// read the caller's array, so it must leave its input as it was.
constexpr unsigned forwardFlags = FFTW_ESTIMATE | FFTW_PRESERVE_INPUT;
constexpr unsigned inverseFlags = FFTW_ESTIMATE | FFTW_DESTROY_INPUT;

template <typename T>
using Library = FftwLibrary<T>;

// The process's plans of one type, by length; made on first use, destroyed
// when the process ends (or the plug-in is unloaded). Each precision is its
// own library with its own planner: one lock a type.
template <typename T>
struct SharedPlans
{
    typename Library<T>::Plan forward = nullptr, inverse = nullptr;
};

template <typename T>
struct PlanCache
{
    ~PlanCache()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (auto& entry : plans)
        {
            Library<T>::destroy (entry.second.forward);
            Library<T>::destroy (entry.second.inverse);
        }
    }

    std::mutex mutex;
    std::map<int, SharedPlans<T>> plans;
};

template <typename T>
SharedPlans<T> plansFor (int n)
{
    using Lib = Library<T>;
    static PlanCache<T> cache;
    const std::lock_guard<std::mutex> lock (cache.mutex);
    if (auto found = cache.plans.find (n); found != cache.plans.end())
        return found->second;

    // Planning has arrays of its own, of the alignment the library's
    // allocator gives every instance.
    T* real = Lib::allocReal ((size_t) n);
    auto* bins = Lib::allocComplex ((size_t) n / 2 + 1);
    SharedPlans<T> made;
    if (real != nullptr && bins != nullptr)
    {
        made.forward = Lib::planForward (n, real, bins, forwardFlags);
        made.inverse = Lib::planInverse (n, bins, real, inverseFlags);
    }
    Lib::release (real);
    Lib::release (bins);
    if (made.forward == nullptr || made.inverse == nullptr)
    {
        if (made.forward != nullptr)
            Lib::destroy (made.forward);
        if (made.inverse != nullptr)
            Lib::destroy (made.inverse);
        throw std::runtime_error ("RealFFT: no transform plan for this length");
    }
    cache.plans.emplace (n, made);
    return made;
}
} // namespace

template <typename T>
struct RealFFT<T>::Engine
{
    using Lib = Library<T>;

    explicit Engine (int n)
    {
        real = Lib::allocReal ((size_t) n);
        bins = Lib::allocComplex ((size_t) n / 2 + 1);
        if (real == nullptr || bins == nullptr)
        {
            freeBuffers();
            throw std::bad_alloc();
        }
        try
        {
            plans = plansFor<T> (n);
        }
        catch (...)
        {
            freeBuffers();
            throw;
        }
    }

    ~Engine() { freeBuffers(); }

    void freeBuffers()
    {
        Lib::release (real);
        Lib::release (bins);
        real = nullptr;
        bins = nullptr;
    }

    T* real = nullptr;
    typename Lib::Complex* bins = nullptr;
    SharedPlans<T> plans;
};

template <typename T>
bool RealFFT<T>::isValidLength (int n)
{
    return n >= 2 && n <= (1 << 20) && (n & (n - 1)) == 0;
}

template <typename T>
RealFFT<T>::RealFFT (int n) : length (n)
{
    if (! isValidLength (n))
        throw std::invalid_argument ("RealFFT: the length must be a power of two from 2 to 2^20");
    engine = std::make_unique<Engine> (n);
}

template <typename T>
RealFFT<T>::~RealFFT() = default;

template <typename T>
void RealFFT<T>::forward (const T* time, T* spectrum)
{
    const int half = length / 2;
    auto* bins = engine->bins;
    // The plan reads an aligned caller's array where it lies (and leaves it
    // as it was); any other is copied to one of ours first.
    const T* in = time;
    if (! Engine::Lib::aligned (time))
    {
        std::copy (time, time + length, engine->real);
        in = engine->real;
    }
    Engine::Lib::forward (engine->plans.forward, in, bins);

    // The library stores bin k as (re, im) of the e^(-j...) transform; our
    // layout keeps the real parts first and the imaginary parts negated.
    spectrum[0] = bins[0][0];
    spectrum[half] = bins[half][0];
    for (int k = 1; k < half; ++k)
    {
        spectrum[k] = bins[k][0];
        spectrum[half + k] = -bins[k][1];
    }
}

template <typename T>
void RealFFT<T>::inverse (const T* spectrum, T* time)
{
    const int half = length / 2;
    auto* bins = engine->bins;
    bins[0][0] = spectrum[0];
    bins[0][1] = 0;
    bins[half][0] = spectrum[half];
    bins[half][1] = 0;
    for (int k = 1; k < half; ++k)
    {
        bins[k][0] = spectrum[k];
        bins[k][1] = -spectrum[half + k];
    }

    // Straight into an aligned caller's array, through ours otherwise.
    if (Engine::Lib::aligned (time))
    {
        Engine::Lib::inverse (engine->plans.inverse, bins, time);
        return;
    }
    Engine::Lib::inverse (engine->plans.inverse, bins, engine->real);
    std::copy (engine->real, engine->real + length, time);
}

template <typename T>
void RealFFT<T>::rescale (T* data) const
{
    const T scale = (T) 1 / (T) length;
    for (int i = 0; i < length; ++i)
        data[i] *= scale;
}

template class RealFFT<float>;
template class RealFFT<double>;
