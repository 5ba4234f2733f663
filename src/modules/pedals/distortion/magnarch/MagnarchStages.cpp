/*
 * Turns knob positions into the s-domain polynomials of the three channels' stages. Each design
 * fills den and num from s^0 up and keeps no state; calc() in the stage template passes it the
 * stored settings and gives the result to the filter base. The gain stages share one evaluator
 * over three tables, while the two five-pot tone stacks convert their knobs to pot legs and leave
 * the algebra to the generated forms.
 */
#include "modules/pedals/distortion/magnarch/MagnarchStages.h"

#include "modules/pedals/distortion/magnarch/MagnarchCircuitForms.h"

// The products of the stages' component values, c0 + c1 g + c2 g^2 per
// coefficient, from s^0 up.
const MagnarchGainPolynomials magnarchDriveGainPolynomials {
    { { -1.0, 0.0, 0.0 },
      { -0.0115544, 0.009988, 0.0 },
      { -6.172452e-6, 5.4053472e-6, 1.2e-7 },
      { -8.14572e-10, 6.66450576e-10, 6.6528e-11 },
      { 0.0, -9.774864e-15, 8.88624e-15 } },
    { { 0.0, 0.0, 0.0 }, { 0.068, 0.0, 0.0 }, { 2.244e-5, 6.80816e-4, 0.0 }, { 0.0, 2.6928e-10, 0.0 }, { 0.0, 0.0, 0.0 } },
};

const MagnarchGainPolynomials magnarchGovernorGainPolynomials {
    { { -1.0, 0.0, 0.0 },
      { -0.0366696, 0.032988, 0.0 },
      { -1.3449392e-5, 1.17567648e-5, 3.96e-7 },
      { -1.1947056e-9, 9.24703296e-10, 1.463616e-10 },
      { 0.0, -1.43364672e-14, 1.3033152e-14 } },
    { { 0.0, 0.0, 0.0 }, { 0.2244, 0.0, 0.0 }, { 4.9368e-5, 2.2466928e-3, 0.0 }, { 0.0, 5.92416e-10, 0.0 }, { 0.0, 0.0, 0.0 } },
};

const MagnarchGainPolynomials magnarchShredGainPolynomials {
    { { -1.0, 0.0, 0.0 },
      { -0.00455506, 0.00389, 0.0 },
      { -8.22035076e-7, 6.839834e-7, 3.9e-8 },
      { -2.1652158528e-11, 1.111193364e-11, 7.29534e-12 },
      { 0.0, -2.1652158528e-16, 1.93322844e-16 } },
    { { 0.0, 0.0, 0.0 },
      { 0.02652, 0.0, 0.0 },
      { 4.113252e-6, 1.249092e-4, 0.0 },
      { 0.0, 4.113252e-11, 0.0 },
      { 0.0, 0.0, 0.0 } },
};

void magnarchGainDesign (const MagnarchGainPolynomials& p, float gain, double* den, double* num)
{
    const double g = (double) gain;
    for (int k = 0; k < 5; ++k)
    {
        // In all three tables the s^4 denominator entry has no constant part, so at g = 0 the
        // design drops to third order. At g = 1 the drive table leaves -9.774864e-15 + 8.88624e-15
        // = -8.88624e-16.
        den[k] = p.den[k][0] + p.den[k][1] * g + p.den[k][2] * g * g;
        num[k] = p.num[k][0] + p.num[k][1] * g + p.num[k][2] * g * g;
    }
}

void MagnarchDriveLevelStage::design (float level, double* den, double* num)
{
    // across is 0 at both ends of the pot and peaks at 0.25 in the middle, where it lowers the
    // corner: about 15.7 kHz at Level 0 or 1, 12.9 kHz at 0.5. The DC gain at 0.5 is 1e10 /
    // 2.054e10 = 0.487.
    const double l = (double) level, across = l * (1.0 - l);
    den[0] = 2.044e10 + 4.0e8 * across;
    den[1] = 206800.0 + 188000.0 * across;
    num[0] = 2.0e10 * l;
    num[1] = 0.0;
}

void MagnarchGovernorLevelStage::design (float level, double* den, double* num)
{
    const double t = (double) StageLaws::reverseBase9Taper (level);
    den[0] = 1.0e5;
    // The product uses the tapered value, so the corner is lowest where t, not the knob, is 0.5:
    // 1e5 / 2.209 rad/s, about 7.2 kHz.
    den[1] = 1.034 + 4.7 * t * (1.0 - t);
    num[0] = 1.0e5 * t;
    num[1] = 0.0;
}

void MagnarchShredLevelStage::design (float level, double* den, double* num)
{
    const double l = (double) level;
    den[0] = 1.0e5;
    den[1] = 22000.0 + 2200.0 * l * (1.0 - l);
    num[0] = 0.0;
    num[1] = 22000.0 * l;
}

// Mid fills in a scoop: near 318 Hz the gain is about 0.24 at Mid 0 and 0.75 at Mid 1. At Mid 1
// the terms of num[3] cancel, apart from rounding, so the response then falls at high frequency
// instead of levelling out near 1.
void MagnarchShredContourStage::design (float mid, double* den, double* num)
{
    const double m = (double) mid, m2 = m * m;
    den[0] = 1.0;
    den[1] = 0.0116317 - 0.0053 * m;
    den[2] = 1.62846632e-5 + 3.11402e-5 * m - 4.7e-5 * m2;
    den[3] = 5.1544383e-10 + 2.59017e-9 * m - 3.102e-9 * m2;
    num[0] = 1.0;
    num[1] = 0.010066 - 0.0053 * m;
    num[2] = 7.11183e-7 + 4.66502e-5 * m - 4.7e-5 * m2;
    num[3] = 5.1183e-10 + 2.59017e-9 * m - 3.102e-9 * m2;
}

void MagnarchShredToneStackStage::design (float low, float high, double* den, double* num)
{
    const double tL = (double) StageLaws::audioTaper (low), h = (double) high;
    den[0] = 3.64e-7;
    den[1] = 6.792632e-10 + 2.9524e-9 * tL;
    den[2] = 2.7674152e-13 + 2.8253984e-12 * tL;
    // The s^3 terms of both polynomials carry tL and vanish together, which keeps the gain far
    // above the band independent of Low: about 0.061 at High 0 and 0.388 at High 1.
    den[3] = 5.5348304e-16 * tL;
    num[0] = 0.0;
    num[1] = 2.64e-11 + 5.5e-11 * h + 2.42e-9 * tL;
    num[2] = 1.693032e-14 + 9.0508e-14 * h + 1.625272e-12 * tL;
    num[3] = 3.386064e-17 * tL + 1.81016e-16 * h * tL;
}

namespace
{
// The six pot legs of the five-pot network from the taper values: 10 kOhm
// tracks, the Mid pot's upper leg with its fixed 100 Ohm.
template <class Legs>
Legs toneStackLegs (double tL, double tM, double tH)
{
    // The values fill the Legs struct by position, so their order must match its members; all are
    // doubles, and a swap would still compile. Tapers 0.25, 0.5 and 0.75 give 2500, 7500, 5100,
    // 5000, 7500 and 2500 Ohm.
    return { 10000.0 * tL, 10000.0 * (1.0 - tL), 10000.0 * (1.0 - tM) + 100.0, 10000.0 * tM, 10000.0 * tH,
             10000.0 * (1.0 - tH) };
}
} // namespace

void MagnarchDriveToneStackStage::design (float low, float mid, float high, double* den, double* num)
{
    CircuitForms::magnarchDriveToneStack (toneStackLegs<CircuitForms::MagnarchDriveToneStackLegs> (low, mid, high), den,
                                          num);
}

void MagnarchGovernorToneStackStage::design (float low, float mid, float high, double* den, double* num)
{
    const auto taper = [] (float p) { return (double) StageLaws::audioTaper (p); };
    CircuitForms::magnarchGovernorToneStack (
        toneStackLegs<CircuitForms::MagnarchGovernorToneStackLegs> (taper (low), taper (mid), taper (high)), den, num);
}
