#pragma once

#include <cstddef>
#include <cstdint>

// The two layouts of the cabinet library's microphone files and the steps that
// turn their 96 kHz recordings into one response at the host rate. Pure
// functions on fixed-length arrays: the cabinet model runs them off the audio
// thread, the library generator and the tests run them directly.
namespace CabinetFiles
{
constexpr int responseLength = 8192;
constexpr int responsesPerFile = 12;
constexpr double fileRate = 96000.0;

// Twelve responses after a header the reader skips.
constexpr int headerBytes = 152;
constexpr std::size_t fileBytes = (std::size_t) headerBytes + (std::size_t) responsesPerFile * responseLength * 4;

// The "Mix Ready" layout: a float32 gain at byte 140, one response after it.
constexpr int mixReadyGainOffset = 140;
constexpr int mixReadyHeaderBytes = 144;
constexpr std::size_t mixReadyFileBytes = (std::size_t) mixReadyHeaderBytes + (std::size_t) responseLength * 4;

// The one cabinet folder in the Mix Ready layout.
constexpr const char* mixReadyCabinet = "Mix Ready";
// The cabinet folder of direct recordings: the panel shows a DI box for it.
constexpr const char* diBoxCabinet = "DI Box";
constexpr const char* fileExtension = ".dat";
// The folder below "Tolvex/Libraries".
constexpr const char* libraryName = "Cabinets";

// Response number of a microphone position: angle 0 or 1, distance 0 (near)
// or 1 (far), axis 0..2.
constexpr int responseIndex (int angle, int distance, int axis) { return 6 * angle + 3 * distance + axis; }

// Little-endian float32 at p.
float readFloat (const std::uint8_t* p) noexcept;
void writeFloat (std::uint8_t* p, float value) noexcept;
} // namespace CabinetFiles

namespace CabinetImpulse
{
constexpr int length = CabinetFiles::responseLength;

// Four-point Lagrange interpolation through samples at positions 0..3,
// evaluated at x (0..1 between the first two).
double lagrange (double s0, double s1, double s2, double s3, double x) noexcept;

// Blends the six responses of one angle group (near axis 0, 1, 2, then far
// axis 0, 1, 2) at axis 0..1 and distance 0..1, in single precision, into m
// widened to double and negated when inverted.
void mixPositions (const float* const group[6], float axis, float distance, bool inverted, double* m) noexcept;

// out = m delayed by delay ms (D = 96 delay samples at 96 kHz): zeros before
// floor(D), then m read at n - D by four-point Lagrange interpolation,
// samples outside the response counting as zero.
void delayResponse (const double* m, float delay, double* out) noexcept;

// Converts a 96 kHz response to `length` samples at the host rate, r = 96000
// / rate: below 92100 Hz low-passed (in place, in `signal96`) then out[i] =
// r L(i r); above 136200 Hz resampled then low-passed; in between copied
// unchanged. The low-pass is the 20 kHz design chosen by the host rate.
void toHostRate (double* signal96, float hostRate, double* out) noexcept;
} // namespace CabinetImpulse
