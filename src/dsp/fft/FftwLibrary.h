/*
 * Maps one set of static names onto the double and single precision interfaces of FFTW, so that
 * templates can pick the library by sample type. A caller allocates arrays, plans on them,
 * executes the plan on those or other arrays, then destroys the plan and releases the memory. The
 * wrappers add no checks: null results and FFTW's rules on alignment and threads are left to the
 * caller.
 */
#pragma once

#include <fftw3.h>

#include <cstddef>

// The Debian FFT library's real transforms, double and single precision, under
// one name: what the FFT layer is built on (and what its benchmark measures it
// against).
template <typename T>
struct FftwLibrary;

template <>
struct FftwLibrary<double>
{
    using Plan = fftw_plan;
    using Complex = fftw_complex;
    static double* allocReal (size_t n) { return fftw_alloc_real (n); }
    // Counts complex values, not reals: a real transform of n points needs n / 2 + 1 of them, so 8
    // points need 5 bins.
    static Complex* allocComplex (size_t n) { return fftw_alloc_complex (n); }
    static Plan planForward (int n, double* in, Complex* out, unsigned flags)
    {
        return fftw_plan_dft_r2c_1d (n, in, out, flags);
    }
    static Plan planInverse (int n, Complex* in, double* out, unsigned flags)
    {
        return fftw_plan_dft_c2r_1d (n, in, out, flags);
    }
    // The arrays may differ from the planning ones but must match their alignment. The cast only
    // satisfies the C signature; the input stays unwritten as long as the plan is out of place and
    // was not made with FFTW_DESTROY_INPUT.
    static void forward (Plan p, const double* in, Complex* out) { fftw_execute_dft_r2c (p, const_cast<double*> (in), out); }
    // The input is not const because a complex-to-real transform may overwrite it.
    static void inverse (Plan p, Complex* in, double* out) { fftw_execute_dft_c2r (p, in, out); }
    // Zero means the alignment of FFTW's own allocations, so p can stand in for an array from
    // allocReal.
    static bool aligned (const double* p) { return fftw_alignment_of (const_cast<double*> (p)) == 0; }
    static void execute (Plan p) { fftw_execute (p); }
    static void destroy (Plan p) { fftw_destroy_plan (p); }
    static void release (void* p) { fftw_free (p); }
    // Frees the planner's own state; no plan of the library may be left.
    static void cleanup() { fftw_cleanup(); }
};

// The single precision library keeps its own planner and plan type, so nothing made here may be
// passed to the double version.
template <>
struct FftwLibrary<float>
{
    using Plan = fftwf_plan;
    using Complex = fftwf_complex;
    static float* allocReal (size_t n) { return fftwf_alloc_real (n); }
    static Complex* allocComplex (size_t n) { return fftwf_alloc_complex (n); }
    static Plan planForward (int n, float* in, Complex* out, unsigned flags)
    {
        return fftwf_plan_dft_r2c_1d (n, in, out, flags);
    }
    static Plan planInverse (int n, Complex* in, float* out, unsigned flags)
    {
        return fftwf_plan_dft_c2r_1d (n, in, out, flags);
    }
    static void forward (Plan p, const float* in, Complex* out) { fftwf_execute_dft_r2c (p, const_cast<float*> (in), out); }
    static void inverse (Plan p, Complex* in, float* out) { fftwf_execute_dft_c2r (p, in, out); }
    static bool aligned (const float* p) { return fftwf_alignment_of (const_cast<float*> (p)) == 0; }
    static void execute (Plan p) { fftwf_execute (p); }
    static void destroy (Plan p) { fftwf_destroy_plan (p); }
    static void release (void* p) { fftwf_free (p); }
    static void cleanup() { fftwf_cleanup(); }
};
