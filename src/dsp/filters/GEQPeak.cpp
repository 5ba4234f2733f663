/*
 * Eliminates the section's inner nodes in advance, leaving weights with which GEQPeak::advance
 * gets each voltage from v and the states. Any change of component or rate needs another calc().
 */
#include "dsp/filters/GEQPeak.h"

void GEQPeak::calc()
{
    auto& c = coefficients;
    c.stateFactor = 2.0;
    gAlpha = 1.0 / rAlpha;
    gBeta = 1.0 / rBeta;
    const double gSeries = 1.0 / rSeries;
    c.gCap = (capacitance + capacitance) * sampleRate;
    c.gInd = 1.0 / ((inductance + inductance) * sampleRate);
    c.dLC = 1.0 / (c.gInd + c.gCap);
    c.kLC = c.dLC * c.gCap;
    // Junction eliminated first, then the inner node. kLC lies between 0 and 1, so this
    // denominator stays above gSeries.
    const double e = 1.0 / (gSeries + c.gCap - c.gCap * c.kLC);
    c.nIceq = e * (1.0 - c.kLC);
    c.nIleq = e * c.kLC;
    c.nVm = gSeries * e;
    const double f = gAlpha + gBeta;
    const double h = 1.0 / (f + gSeries - gSeries * e * gSeries);
    c.mIn = f * h;
    c.mIceq = h * gSeries * c.nIceq;
    c.mIleq = h * gSeries * c.nIleq;
}

void GEQHighShelf::calc()
{
    // The peak's solution with the inductor a short: the capacitor's far end
    // is ground.
    auto& c = coefficients;
    // Zeroes the inductor weights, so get_alpha_ileq() and get_beta_ileq() return 0.
    c = {};
    c.stateFactor = 2.0;
    gAlpha = 1.0 / rAlpha;
    gBeta = 1.0 / rBeta;
    const double gSeries = 1.0 / rSeries;
    c.gCap = (capacitance + capacitance) * sampleRate;
    const double d = 1.0 / (c.gCap + gSeries);
    c.nIceq = d;
    c.nVm = d * gSeries;
    const double f = gAlpha + gBeta;
    const double h = 1.0 / (f + gSeries - gSeries * c.nVm);
    c.mIn = f * h;
    c.mIceq = h * c.nVm;
}
