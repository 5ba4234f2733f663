#include "dsp/fft/RealFFT.h"

#include "dsp/fft/FftwLibrary.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>

// The transforms run on the Debian FFT library: measured 1.4 to 3 times
// faster than our own radix-4 code at every length we use, copies into its
// buffers included (bench/dsp/fft/RealFFTBench.cpp). It is linked statically
// and stays private to the plug-in, so its planner is ours alone.
// Plans are made once per length and type, by the first instance of that
// length, and shared by every later one: executing a plan on other arrays of
// the same alignment is thread-safe. The library's planner is not, so
// planning is serialised. When the last instance of a type goes, its plans
// and the planner's own state are freed: a host that unloads the plug-in
// keeps nothing of it.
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

template <typename T>
struct SharedPlans
{
    typename Library<T>::Plan forward = nullptr, inverse = nullptr;
};

// The plans of one type, by length, and the instances that use them. Each
// precision is its own library with its own planner: one lock a type.
template <typename T>
class PlanCache
{
public:
    static PlanCache& get()
    {
        static PlanCache cache;
        return cache;
    }

    ~PlanCache()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        release();
    }

    // The plans of a length, made on first use; the caller counts as a user
    // until it calls done().
    SharedPlans<T> take (int n)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        auto found = plans.find (n);
        if (found == plans.end())
            found = plans.emplace (n, make (n)).first;
        ++users;
        return found->second;
    }

    // The last user gone, nothing of the library is left.
    void done()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (--users == 0)
            release();
    }

private:
    static SharedPlans<T> make (int n)
    {
        using Lib = Library<T>;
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
        return made;
    }

    void release()
    {
        if (plans.empty())
            return;
        for (auto& entry : plans)
        {
            Library<T>::destroy (entry.second.forward);
            Library<T>::destroy (entry.second.inverse);
        }
        plans.clear();
        Library<T>::cleanup();
    }

    std::mutex mutex;
    std::map<int, SharedPlans<T>> plans;
    long users = 0;
};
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
            plans = PlanCache<T>::get().take (n);
        }
        catch (...)
        {
            freeBuffers();
            throw;
        }
    }

    ~Engine()
    {
        freeBuffers();
        PlanCache<T>::get().done();
    }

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
