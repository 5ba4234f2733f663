#include "dsp/fft/RealFFT.h"

#include <fftw3.h>

#include <mutex>
#include <new>
#include <stdexcept>

// The transforms run on the Debian FFT library: measured 1.4 to 3 times
// faster than our own radix-4 code at every length we use, copies into its
// buffers included (bench/RealFFTBench.cpp).
// Its plans are made with FFTW_ESTIMATE: instant, and the same arithmetic on
// every run. The library's planner is not thread-safe, so making and freeing
// plans is serialised; executing a plan on its own buffers is thread-safe.

namespace
{
std::mutex& plannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

template <typename T>
struct Library;

template <>
struct Library<double>
{
    using Plan = fftw_plan;
    using Complex = fftw_complex;
    static double* allocReal (size_t n) { return fftw_alloc_real (n); }
    static Complex* allocComplex (size_t n) { return fftw_alloc_complex (n); }
    static Plan planForward (int n, double* in, Complex* out)
    {
        return fftw_plan_dft_r2c_1d (n, in, out, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    }
    static Plan planInverse (int n, Complex* in, double* out)
    {
        return fftw_plan_dft_c2r_1d (n, in, out, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    }
    static void execute (Plan p) { fftw_execute (p); }
    static void destroy (Plan p) { fftw_destroy_plan (p); }
    static void release (void* p) { fftw_free (p); }
};

template <>
struct Library<float>
{
    using Plan = fftwf_plan;
    using Complex = fftwf_complex;
    static float* allocReal (size_t n) { return fftwf_alloc_real (n); }
    static Complex* allocComplex (size_t n) { return fftwf_alloc_complex (n); }
    static Plan planForward (int n, float* in, Complex* out)
    {
        return fftwf_plan_dft_r2c_1d (n, in, out, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    }
    static Plan planInverse (int n, Complex* in, float* out)
    {
        return fftwf_plan_dft_c2r_1d (n, in, out, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    }
    static void execute (Plan p) { fftwf_execute (p); }
    static void destroy (Plan p) { fftwf_destroy_plan (p); }
    static void release (void* p) { fftwf_free (p); }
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

        {
            const std::lock_guard<std::mutex> lock (plannerMutex());
            forwardPlan = Lib::planForward (n, real, bins);
            inversePlan = Lib::planInverse (n, bins, real);
        }
        if (forwardPlan == nullptr || inversePlan == nullptr)
        {
            destroyPlans();
            freeBuffers();
            throw std::runtime_error ("RealFFT: no transform plan for this length");
        }
    }

    ~Engine()
    {
        destroyPlans();
        freeBuffers();
    }

    void destroyPlans()
    {
        const std::lock_guard<std::mutex> lock (plannerMutex());
        if (forwardPlan != nullptr)
            Lib::destroy (forwardPlan);
        if (inversePlan != nullptr)
            Lib::destroy (inversePlan);
        forwardPlan = nullptr;
        inversePlan = nullptr;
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
    typename Lib::Plan forwardPlan = nullptr;
    typename Lib::Plan inversePlan = nullptr;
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
    T* in = engine->real;
    auto* bins = engine->bins;
    for (int i = 0; i < length; ++i)
        in[i] = time[i];

    Engine::Lib::execute (engine->forwardPlan);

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

    Engine::Lib::execute (engine->inversePlan);

    const T* out = engine->real;
    for (int i = 0; i < length; ++i)
        time[i] = out[i];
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
