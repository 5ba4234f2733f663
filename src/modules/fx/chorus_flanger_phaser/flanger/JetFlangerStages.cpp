/*
 * Computes the regeneration filter's coefficients from the Feedback pot and solves the diode
 * network's curve into a table.
 */
#include "modules/fx/chorus_flanger_phaser/flanger/JetFlangerStages.h"

#include "dsp/tables/QBLUT.h"
#include "modules/frame/StageLaws.h"

JetRegenFilter::JetRegenFilter()
{
    switchesOnHistory = true;
    reset();
}

float JetRegenFilter::gainOf (float feedback)
{
    return StageLaws::reverseAudioTaper (feedback);
}

void JetRegenFilter::calc()
{
    // The wiper's resistance to the input side; the rest feeds the capacitor.
    const float wiper = (1.0f - gainOf (regen)) * 50000.0f;
    // The wiper terms cancel, leaving 1 + 0.005 s, so Feedback changes the gain without moving the
    // corner. With a gain of 0.4 the wiper is 30000: the denominator gets 0.003 + 0.002 and the
    // numerator 0.002.
    double den[2] { 1.0, (double) wiper * 1e-7 + (50000.0 - (double) wiper) * 1e-7 };
    double num[2] { 0.0, (50000.0 - (double) wiper) * 1e-7 };
    setCoeffs (den, num);
}

JetDiode::JetDiode() : table (ComputedCurves::tabulatedOnce<&JetDiode::tabulate>()) {}

std::vector<float> JetDiode::tabulate()
{
    constexpr double is = 2e-12, vt = 0.025, r1 = 100000.0, r2 = 27000.0;
    // The conductance 1 / r2 and its square; jbb below is 1 / r1 + 1 / r2.
    constexpr double g2 = 3.7037037037037037e-05, g2Squared = 1.3717421124828533e-09;
    constexpr double jbb = 4.7037037037037036e-05;
    std::vector<float> t ((size_t) entries);
    // Carried from entry to entry as the starting guess; negative because the first input is -4.5
    // V.
    double va = -0.6, vb = -2.0;
    for (int i = 0; i < entries; ++i)
    {
        const double vin = lowest + (double) i * step;
        // Newton on both node voltages; a dozen steps at most from the last
        // solution, the bound only guards against a runaway.
        for (int k = 0; k < 100; ++k)
        {
            const double x = va / vt;
            // fa and fb are the currents leaving nodes A and B, both zero at the solution.
            const double fa = is * std::sinh (x) + (va - vb) / r2;
            const double fb = (vb - va) / r2 + (vb - vin) / r1;
            const double jaa = is / vt * std::cosh (x) + g2;
            // Stays above zero, as jaa and jbb both exceed g2, so the divisions below are defined.
            const double det = jaa * jbb - g2Squared;
            const double da = (jbb * fa + g2 * fb) / det;
            const double db = (jaa * fb + g2 * fa) / det;
            va -= da;
            vb -= db;
            if (std::max (std::abs (da), std::abs (db)) <= 1e-8)
                break;
        }
        t[(size_t) i] = (float) vb;
    }
    return t;
}
