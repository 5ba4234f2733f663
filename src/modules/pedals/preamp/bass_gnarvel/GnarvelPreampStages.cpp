/*
 * Computes the knob-dependent filters of the Bass Gnarvel Preamp and instantiates its oversampled
 * chain. The Gain pot is a first-order high-pass; the tone network is a third-order transfer
 * function whose coefficients are polynomials in the pot resistances. Its calc first builds the
 * network from Low, Mid and High, then scales the numerator by the Volume ratio, so a change to
 * any of these four knobs reruns the whole design.
 */
#include "modules/pedals/preamp/bass_gnarvel/GnarvelPreampStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <array>

QORBIT_CHAIN_OBJECT (GnarvelPreampAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<GnarvelPreampAllStages>)

namespace
{
// 1 MOhm, and 10 nF as the single-precision value the pot network is given.
constexpr double potOhms = 1000000.0;
const double couplingFarads = (double) 1.0e-8f;

// The denominator's a1, a2 and a3 as sums of the monomials of the pot legs
// H1 (High), M1 (Mid) and RL (Low), in this order.
struct Monomial
{
    double a1, a2, a3;
};
// Row order must match the monomials array in network, since the two are paired by index alone.
// The RL M1 rows are the M1^2 rows with opposite signs, so together they act as m1 x (rl - m1).
constexpr std::array<Monomial, 15> denominatorTable { {
    { 3144.18185, 1.36365293, 1.46238726e-4 },              // 1
    { 3.0510226e-3, 1.28965225e-6, 1.46238726e-10 },        // H1
    { -6.7626132e-10, -1.95043658e-12, -5.4285639e-16 },    // H1^2
    { 1.26970483e-2, -1.93522225e-5, -3.78295582e-9 },      // M1
    { 1.24550448e-8, -1.97275318e-11, -4.37705107e-15 },    // M1 H1
    { 0.0, -8.34605401e-18, 1.49285507e-20 },               // M1 H1^2
    { -2.41950189e-8, -4.48223385e-10, -8.26637282e-14 },   // M1^2
    { 0.0, -3.86821465e-16, -5.88999183e-20 },              // M1^2 H1
    { 0.0, 0.0, 2.71428195e-25 },                           // M1^2 H1^2
    { 2.11367842e-2, 3.68202108e-5, 5.84954903e-9 },        // RL
    { 1.74104139e-8, 3.38601835e-11, 5.84954903e-15 },      // RL H1
    { 0.0, -1.22166882e-17, -2.17142556e-20 },              // RL H1^2
    { 2.41950189e-8, 4.48223385e-10, 8.26637282e-14 },      // RL M1
    { 0.0, 3.86821465e-16, 5.88999183e-20 },                // RL M1 H1
    { 0.0, 0.0, -2.71428195e-25 },                          // RL M1 H1^2
} };
} // namespace

void gnarvelPreampGainDesign (float knob, double* den, double* num)
{
    const double a = (double) StageLaws::audioTaper (StageLaws::onTravel (knob));
    const double r = potOhms, c = couplingFarads;
    den[0] = 1.0;
    // The two pot halves add up to the full 1 MOhm, so the time constant stays near 0.01 s for any
    // a. Only the numerator follows the knob: a = 0.25 gives num[1] = 0.0025, a quarter of the
    // level above the corner.
    den[1] = (1.0 - a) * r * c + a * r * c;
    num[0] = 0.0;
    num[1] = a * r * c;
}

void GnarvelPreampToneVolumeStage::network (float low, float mid, float high, double* den, double* num)
{
    const float m = StageLaws::onTravel (mid), h = StageLaws::onTravel (high);
    const float aL = StageLaws::audioTaper (StageLaws::onTravel (low));
    // The Mid pot's two sides total 25 kOhm: m = 0.25 gives m1 = 6250 and m2 = 18750. The second
    // side enters only num[3].
    const double m1 = (double) (25000.0f * m), m2 = (double) (25000.0f * (1.0f - m));
    const double h1 = (double) (250000.0f * h);
    // The 10 ohms keep this leg above zero: aL = 0 gives 10 ohms and aL = 1 gives 1 MOhm.
    const double rl = 999990.0 * (double) aL + 10.0;

    const double monomials[15] { 1.0,
                                 h1,
                                 h1 * h1,
                                 m1,
                                 m1 * h1,
                                 m1 * h1 * h1,
                                 m1 * m1,
                                 m1 * m1 * h1,
                                 m1 * m1 * h1 * h1,
                                 rl,
                                 rl * h1,
                                 rl * h1 * h1,
                                 rl * m1,
                                 rl * m1 * h1,
                                 rl * m1 * h1 * h1 };
    // The constant term is a plain sum of resistances, with no table row; with h1 = 0 and rl = 10
    // it is 1025010. Nothing is scaled to 1 here.
    den[0] = 1000000.0 + 25000.0 + rl + h1;
    den[1] = den[2] = den[3] = 0.0;
    // The loop runs over the table's size, so a row added there needs its product in monomials
    // too.
    for (size_t k = 0; k < denominatorTable.size(); ++k)
    {
        den[1] += denominatorTable[k].a1 * monomials[k];
        den[2] += denominatorTable[k].a2 * monomials[k];
        den[3] += denominatorTable[k].a3 * monomials[k];
    }
    // A zero constant term blocks DC at every knob setting.
    num[0] = 0.0;
    num[1] = 311.739974 + 3.73868046e-4 * h1 + 1.81435959e-2 * m1 + 1.24695989e-2 * rl;
    num[2] = 6.83711187e-2 + 6.78570493e-7 * h1 + 1.33718302e-5 * m1 - 4.11496755e-10 * m1 * m1 + 2.73484475e-6 * rl
             + 4.11496755e-10 * rl * m1;
    num[3] = (rl + m2) * (8.95713043e-15 * h1 + 7.68141792e-14 * m1);
}

double GnarvelPreampToneVolumeStage::volumeFactor (float volume)
{
    return (double) StageLaws::audioTaper (StageLaws::onTravel (volume));
}

void GnarvelPreampToneVolumeStage::calc()
{
    double den[4], num[4];
    network (low, mid, high, den, num);
    // Volume multiplies the numerator only, so it changes the level without moving the poles.
    const double aV = volumeFactor (volume);
    for (double& b : num)
        b *= aV;
    StageLaws::setAnalog (*this, den, num, order);
}
