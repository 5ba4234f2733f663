#pragma once

// Coefficient sets of the fixed-response filters, one per design rate. The
// tables are written by tools/filter-designs (FixedFilterDesigns.cpp).
namespace FixedFilterDesigns
{
template <int N>
struct Design
{
    double designRate;
    double cutoff;
    // b0 .. b(N/2); the numerator is symmetric, b(N - k) = b(k).
    double b[N / 2 + 1];
    // a1 .. aN of y = sum b x - sum a y (a0 = 1).
    double a[N];
};

// Indexed by rate band: 22050, 24000, 44100, 48000, 88200, 96000, 176400, 192000 Hz.
inline constexpr int bandCount = 8;
inline constexpr int band44100 = 2;

extern const Design<4> crossHigh10k[bandCount];
extern const Design<4> crossLow10k[bandCount];
extern const Design<6> lowPass4k2[bandCount];
// The spring reverb's rate-reduction filters.
extern const Design<10> chirpDownSample[bandCount];
extern const Design<10> chirpDownSampleOld[bandCount];
// The second spring reverb's output low-pass.
extern const Design<10> springLowPass5k[bandCount];

// 10 kHz at every design rate from 22050 to 384000 Hz, 15 and 20 kHz from 44100 up.
extern const Design<6> butterworthLow6[];
extern const int butterworthLow6Count;

// The band whose design rate stands for an actual sample rate (a NaN rate
// falls in the top band).
inline int bandOf (double sampleRate)
{
    const double upperEdges[bandCount - 1] = { 23025.0, 34050.0, 46000.0, 68000.0, 92000.0, 136200.0, 184200.0 };
    int band = 0;
    while (band < bandCount - 1 && ! (sampleRate < upperEdges[band]))
        ++band;
    return band;
}

// The sixth-order Butterworth set for a design rate and cut-off; null if the
// table has none.
inline const Design<6>* findButterworthLow6 (double designRate, double cutoff)
{
    for (int i = 0; i < butterworthLow6Count; ++i)
        if (butterworthLow6[i].designRate == designRate && butterworthLow6[i].cutoff == cutoff)
            return butterworthLow6 + i;
    return nullptr;
}
} // namespace FixedFilterDesigns
