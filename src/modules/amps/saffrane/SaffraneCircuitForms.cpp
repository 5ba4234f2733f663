// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#include "modules/amps/saffrane/SaffraneCircuitForms.h"

namespace CircuitForms
{
// Works out the fourth-order transfer function of the tone, presence and master network from its
// seven legs. den and num take the coefficients of s in ascending powers, index 0 for DC, so each
// needs room for five doubles; every slot is written, so the arrays may arrive uninitialised. The
// legs are resistances in the unit of the fixed 1000.0, not knob positions, and must not be
// negative. No leg appears squared in a term. Only the ratio num / den has a meaning, so a scale
// factor must be applied to both.
void cTSPresenceMaster (const SaffraneCTSPresenceMasterLegs& legs, double* den, double* num)
{
    // The copies to double make the plain sum in den[0] a double sum even if the legs are held in
    // single precision; the product terms already get double from their constants.
    const double low = legs.low;
    const double mid = legs.mid;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    const double presence = legs.presence;
    const double masterLower = legs.masterLower;
    const double masterUpper = legs.masterUpper;
    // The fixed 1000.0 keeps this above zero even when all legs are zero. highUpper and presence
    // are absent and first act in den[1].
    den[0] = low
        + mid
        + highLower
        + masterLower
        + masterUpper
        + 1000.0;
    // low and the fixed 1000.0 act as one series resistance in all coefficients: 0.0129 * low
    // pairs with the bare 12.9, and 4.7e-08 * low * mid puts 4.7e-05 into mid's own 0.012947.
    // highUpper and presence each multiply the whole sum of den[0], by 1.5e-10 and 4.7e-10.
    den[1] = 4.7e-08 * low * mid
        + 8.2e-08 * low * highLower
        + 1.5e-10 * low * highUpper
        + 4.7e-10 * low * presence
        + 8.215e-08 * low * masterLower
        + 8.262e-08 * low * masterUpper
        + 0.0129 * low
        + 1.29e-07 * mid * highLower
        + 1.5e-10 * mid * highUpper
        + 4.7e-10 * mid * presence
        + 1.2915e-07 * mid * masterLower
        + 1.2962e-07 * mid * masterUpper
        + 0.012947 * mid
        + 1.5e-10 * highLower * highUpper
        + 4.7e-10 * highLower * presence
        + 1.5e-10 * highLower * masterLower
        + 6.2e-10 * highLower * masterUpper
        + 0.012982 * highLower
        + 1.5e-10 * highUpper * masterLower
        + 1.5e-10 * highUpper * masterUpper
        + 1.5e-07 * highUpper
        + 4.7e-10 * presence * masterLower
        + 4.7e-10 * presence * masterUpper
        + 4.7e-07 * presence
        + 4.7e-10 * masterLower * masterUpper
        + 0.01298215 * masterLower
        + 0.01298262 * masterUpper
        + 12.9;
    // No bare constant is left: a term needs at least one leg, and low counts only beside another.
    // With all legs at zero, den[2] to den[4] vanish and the denominator is 1000 + 12.9 s, a time
    // constant of 12.9 ms.
    den[2] = 3.854e-15 * low * mid * highLower
        + 7.05e-18 * low * mid * highUpper
        + 2.209e-17 * low * mid * presence
        + 3.86105e-15 * low * mid * masterLower
        + 3.88314e-15 * low * mid * masterUpper
        + 3.854e-10 * low * mid
        + 1.23e-17 * low * highLower * highUpper
        + 3.854e-17 * low * highLower * presence
        + 1.23e-17 * low * highLower * masterLower
        + 5.084e-17 * low * highLower * masterUpper
        + 3.854e-10 * low * highLower
        + 7.05e-20 * low * highUpper * presence
        + 1.23e-17 * low * highUpper * masterLower
        + 1.23705e-17 * low * highUpper * masterUpper
        + 1.935e-12 * low * highUpper
        + 3.86105e-17 * low * presence * masterLower
        + 3.86105e-17 * low * presence * masterUpper
        + 6.063e-12 * low * presence
        + 3.86105e-17 * low * masterLower * masterUpper
        + 3.87335e-10 * low * masterLower
        + 3.93398e-10 * low * masterUpper
        + 1.935e-17 * mid * highLower * highUpper
        + 6.063e-17 * mid * highLower * presence
        + 1.935e-17 * mid * highLower * masterLower
        + 7.998e-17 * mid * highLower * masterUpper
        + 3.854e-12 * mid * highLower
        + 7.05e-20 * mid * highUpper * presence
        + 1.935e-17 * mid * highUpper * masterLower
        + 1.94205e-17 * mid * highUpper * masterUpper
        + 1.94205e-12 * mid * highUpper
        + 6.07005e-17 * mid * presence * masterLower
        + 6.07005e-17 * mid * presence * masterUpper
        + 6.08509e-12 * mid * presence
        + 6.07005e-17 * mid * masterLower * masterUpper
        + 5.79605e-12 * mid * masterLower
        + 1.188114e-11 * mid * masterUpper
        + 3.854e-07 * mid
        + 7.05e-20 * highLower * highUpper * presence
        + 7.05e-20 * highLower * highUpper * masterUpper
        + 1.9473e-12 * highLower * highUpper
        + 7.05e-20 * highLower * presence * masterLower
        + 7.05e-20 * highLower * presence * masterUpper
        + 6.10154e-12 * highLower * presence
        + 7.05e-20 * highLower * masterLower * masterUpper
        + 1.9473e-12 * highLower * masterLower
        + 8.04884e-12 * highLower * masterUpper
        + 3.854e-07 * highLower
        + 7.05e-20 * highUpper * presence * masterLower
        + 7.05e-20 * highUpper * presence * masterUpper
        + 7.05e-17 * highUpper * presence
        + 7.05e-20 * highUpper * masterLower * masterUpper
        + 1.9473e-12 * highUpper * masterLower
        + 1.9473705e-12 * highUpper * masterUpper
        + 1.935e-09 * highUpper
        + 6.1016105e-12 * presence * masterLower
        + 6.1016105e-12 * presence * masterUpper
        + 6.063e-09 * presence
        + 6.1016105e-12 * masterLower * masterUpper
        + 3.87335e-07 * masterLower
        + 3.93398e-07 * masterUpper;
    // Each term needs two legs or more. The series pair of low and 1000 gives a check by hand:
    // 5.781e-20 * low * mid * highUpper times 1000 is the 5.781e-17 * mid * highUpper further
    // down. Changing one of such a pair alone would break the sum low + 1000.
    den[3] = 5.781e-25 * low * mid * highLower * highUpper
        + 1.81138e-24 * low * mid * highLower * presence
        + 5.781e-25 * low * mid * highLower * masterLower
        + 2.38948e-24 * low * mid * highLower * masterUpper
        + 3.3135e-27 * low * mid * highUpper * presence
        + 5.781e-25 * low * mid * highUpper * masterLower
        + 5.814135e-25 * low * mid * highUpper * masterUpper
        + 5.781e-20 * low * mid * highUpper
        + 1.8146935e-24 * low * mid * presence * masterLower
        + 1.8146935e-24 * low * mid * presence * masterUpper
        + 1.81138e-19 * low * mid * presence
        + 1.8146935e-24 * low * mid * masterLower * masterUpper
        + 5.781e-20 * low * mid * masterLower
        + 2.38948e-19 * low * mid * masterUpper
        + 5.781e-27 * low * highLower * highUpper * presence
        + 5.781e-27 * low * highLower * highUpper * masterUpper
        + 5.781e-20 * low * highLower * highUpper
        + 5.781e-27 * low * highLower * presence * masterLower
        + 5.781e-27 * low * highLower * presence * masterUpper
        + 1.81138e-19 * low * highLower * presence
        + 5.781e-27 * low * highLower * masterLower * masterUpper
        + 5.781e-20 * low * highLower * masterLower
        + 2.38948e-19 * low * highLower * masterUpper
        + 5.781e-27 * low * highUpper * presence * masterLower
        + 5.781e-27 * low * highUpper * presence * masterUpper
        + 9.0945e-22 * low * highUpper * presence
        + 5.781e-27 * low * highUpper * masterLower * masterUpper
        + 5.781e-20 * low * highUpper * masterLower
        + 5.871945e-20 * low * highUpper * masterUpper
        + 1.8204745e-19 * low * presence * masterLower
        + 1.8204745e-19 * low * presence * masterUpper
        + 1.8204745e-19 * low * masterLower * masterUpper
        + 9.0945e-27 * mid * highLower * highUpper * presence
        + 9.0945e-27 * mid * highLower * highUpper * masterUpper
        + 5.781e-22 * mid * highLower * highUpper
        + 9.0945e-27 * mid * highLower * presence * masterLower
        + 9.0945e-27 * mid * highLower * presence * masterUpper
        + 1.81138e-21 * mid * highLower * presence
        + 9.0945e-27 * mid * highLower * masterLower * masterUpper
        + 5.781e-22 * mid * highLower * masterLower
        + 2.38948e-21 * mid * highLower * masterUpper
        + 9.0945e-27 * mid * highUpper * presence * masterLower
        + 9.0945e-27 * mid * highUpper * presence * masterUpper
        + 9.127635e-22 * mid * highUpper * presence
        + 9.0945e-27 * mid * highUpper * masterLower * masterUpper
        + 5.781e-22 * mid * highUpper * masterLower
        + 1.4908635e-21 * mid * highUpper * masterUpper
        + 5.781e-17 * mid * highUpper
        + 2.7241435e-21 * mid * presence * masterLower
        + 2.7241435e-21 * mid * presence * masterUpper
        + 1.81138e-16 * mid * presence
        + 2.7241435e-21 * mid * masterLower * masterUpper
        + 5.781e-17 * mid * masterLower
        + 2.38948e-16 * mid * masterUpper
        + 9.15231e-22 * highLower * highUpper * presence
        + 9.15231e-22 * highLower * highUpper * masterUpper
        + 5.781e-17 * highLower * highUpper
        + 9.15231e-22 * highLower * presence * masterLower
        + 9.15231e-22 * highLower * presence * masterUpper
        + 1.81138e-16 * highLower * presence
        + 9.15231e-22 * highLower * masterLower * masterUpper
        + 5.781e-17 * highLower * masterLower
        + 2.38948e-16 * highLower * masterUpper
        + 9.15231e-22 * highUpper * presence * masterLower
        + 9.15231e-22 * highUpper * presence * masterUpper
        + 9.0945e-19 * highUpper * presence
        + 9.15231e-22 * highUpper * masterLower * masterUpper
        + 5.781e-17 * highUpper * masterLower
        + 5.871945e-17 * highUpper * masterUpper
        + 1.8204745e-16 * presence * masterLower
        + 1.8204745e-16 * presence * masterUpper
        + 1.8204745e-16 * masterLower * masterUpper;
    // Each term holds presence or masterUpper, so with both legs at zero this coefficient is zero
    // and the network drops to third order or below. num[4] vanishes in the same case, so the
    // numerator does not end up with a higher power than the denominator.
    den[4] = 2.71707e-34 * low * mid * highLower * highUpper * presence
        + 2.71707e-34 * low * mid * highLower * highUpper * masterUpper
        + 2.71707e-34 * low * mid * highLower * presence * masterLower
        + 2.71707e-34 * low * mid * highLower * presence * masterUpper
        + 2.71707e-34 * low * mid * highLower * masterLower * masterUpper
        + 2.71707e-34 * low * mid * highUpper * presence * masterLower
        + 2.71707e-34 * low * mid * highUpper * presence * masterUpper
        + 2.71707e-29 * low * mid * highUpper * presence
        + 2.71707e-34 * low * mid * highUpper * masterLower * masterUpper
        + 2.71707e-29 * low * mid * highUpper * masterUpper
        + 2.71707e-29 * low * mid * presence * masterLower
        + 2.71707e-29 * low * mid * presence * masterUpper
        + 2.71707e-29 * low * mid * masterLower * masterUpper
        + 2.71707e-29 * low * highLower * highUpper * presence
        + 2.71707e-29 * low * highLower * highUpper * masterUpper
        + 2.71707e-29 * low * highLower * presence * masterLower
        + 2.71707e-29 * low * highLower * presence * masterUpper
        + 2.71707e-29 * low * highLower * masterLower * masterUpper
        + 2.71707e-29 * low * highUpper * presence * masterLower
        + 2.71707e-29 * low * highUpper * presence * masterUpper
        + 2.71707e-29 * low * highUpper * masterLower * masterUpper
        + 2.71707e-31 * mid * highLower * highUpper * presence
        + 2.71707e-31 * mid * highLower * highUpper * masterUpper
        + 2.71707e-31 * mid * highLower * presence * masterLower
        + 2.71707e-31 * mid * highLower * presence * masterUpper
        + 2.71707e-31 * mid * highLower * masterLower * masterUpper
        + 2.71707e-31 * mid * highUpper * presence * masterLower
        + 2.71707e-31 * mid * highUpper * presence * masterUpper
        + 2.71707e-26 * mid * highUpper * presence
        + 2.71707e-31 * mid * highUpper * masterLower * masterUpper
        + 2.71707e-26 * mid * highUpper * masterUpper
        + 2.71707e-26 * mid * presence * masterLower
        + 2.71707e-26 * mid * presence * masterUpper
        + 2.71707e-26 * mid * masterLower * masterUpper
        + 2.71707e-26 * highLower * highUpper * presence
        + 2.71707e-26 * highLower * highUpper * masterUpper
        + 2.71707e-26 * highLower * presence * masterLower
        + 2.71707e-26 * highLower * presence * masterUpper
        + 2.71707e-26 * highLower * masterLower * masterUpper
        + 2.71707e-26 * highUpper * presence * masterLower
        + 2.71707e-26 * highUpper * presence * masterUpper
        + 2.71707e-26 * highUpper * masterLower * masterUpper;
    // No DC passes at any knob setting. The zero has to be written, or the slot would keep what
    // the caller's array held.
    num[0] = 0.0;
    // masterLower is a factor of each term from here to num[4], so that leg at zero silences the
    // network at all frequencies. Example: low 0, mid 10000, highLower 100000 and masterLower
    // 100000 give (1.2915e-03 + 1.5e-05 + 8.215e-05) * 100000 = 138.865.
    num[1] = 8.215e-08 * low * masterLower
        + 1.2915e-07 * mid * masterLower
        + 1.5e-10 * highLower * masterLower
        + 8.215e-05 * masterLower;
    // presence and masterUpper enter the numerator only as their sum: 3.86105e-17 * low *
    // masterLower, for one, stands once with each of them. Moving resistance from one to the other
    // therefore leaves num as it is and is felt through den alone.
    num[2] = 3.86105e-15 * low * mid * masterLower
        + 1.23e-17 * low * highLower * masterLower
        + 1.23e-17 * low * highUpper * masterLower
        + 3.86105e-17 * low * presence * masterLower
        + 3.86105e-17 * low * masterLower * masterUpper
        + 1.935e-12 * low * masterLower
        + 1.935e-17 * mid * highLower * masterLower
        + 1.935e-17 * mid * highUpper * masterLower
        + 6.07005e-17 * mid * presence * masterLower
        + 6.07005e-17 * mid * masterLower * masterUpper
        + 5.79605e-12 * mid * masterLower
        + 7.05e-20 * highLower * presence * masterLower
        + 7.05e-20 * highLower * masterLower * masterUpper
        + 1.9473e-12 * highLower * masterLower
        + 1.23e-14 * highUpper * masterLower
        + 3.86105e-14 * presence * masterLower
        + 3.86105e-14 * masterLower * masterUpper
        + 1.935e-09 * masterLower;
    // Each numerator term has a twin in den with the same legs and a constant at least as large:
    // presence * masterLower has 9.0945e-19 here and 1.8204745e-16 in den[3]. With legs at or
    // above zero, a num coefficient thus cannot exceed the den coefficient of the same index.
    num[3] = 5.781e-25 * low * mid * highLower * masterLower
        + 5.781e-25 * low * mid * highUpper * masterLower
        + 1.8146935e-24 * low * mid * presence * masterLower
        + 1.8146935e-24 * low * mid * masterLower * masterUpper
        + 5.781e-20 * low * mid * masterLower
        + 5.781e-27 * low * highLower * presence * masterLower
        + 5.781e-27 * low * highLower * masterLower * masterUpper
        + 5.781e-20 * low * highLower * masterLower
        + 5.781e-27 * low * highUpper * presence * masterLower
        + 5.781e-27 * low * highUpper * masterLower * masterUpper
        + 9.0945e-22 * low * presence * masterLower
        + 9.0945e-22 * low * masterLower * masterUpper
        + 9.0945e-27 * mid * highLower * presence * masterLower
        + 9.0945e-27 * mid * highLower * masterLower * masterUpper
        + 5.781e-22 * mid * highLower * masterLower
        + 9.0945e-27 * mid * highUpper * presence * masterLower
        + 9.0945e-27 * mid * highUpper * masterLower * masterUpper
        + 5.781e-22 * mid * highUpper * masterLower
        + 2.7241435e-21 * mid * presence * masterLower
        + 2.7241435e-21 * mid * masterLower * masterUpper
        + 5.781e-17 * mid * masterLower
        + 9.15231e-22 * highLower * presence * masterLower
        + 9.15231e-22 * highLower * masterLower * masterUpper
        + 5.781e-17 * highLower * masterLower
        + 5.781e-24 * highUpper * presence * masterLower
        + 5.781e-24 * highUpper * masterLower * masterUpper
        + 9.0945e-19 * presence * masterLower
        + 9.0945e-19 * masterLower * masterUpper;
    // With highUpper and masterUpper at zero, the terms left here are the very ones left in
    // den[4], so the gain at very high frequencies tends to 1 as long as they are not zero too. A
    // highUpper above zero adds terms to den[4] that have no twin here, such as 2.71707e-26 *
    // highUpper * presence * masterLower, and pulls that gain below 1.
    num[4] = 2.71707e-34 * low * mid * highLower * presence * masterLower
        + 2.71707e-34 * low * mid * highLower * masterLower * masterUpper
        + 2.71707e-34 * low * mid * highUpper * presence * masterLower
        + 2.71707e-34 * low * mid * highUpper * masterLower * masterUpper
        + 2.71707e-29 * low * mid * presence * masterLower
        + 2.71707e-29 * low * mid * masterLower * masterUpper
        + 2.71707e-29 * low * highLower * presence * masterLower
        + 2.71707e-29 * low * highLower * masterLower * masterUpper
        + 2.71707e-31 * mid * highLower * presence * masterLower
        + 2.71707e-31 * mid * highLower * masterLower * masterUpper
        + 2.71707e-31 * mid * highUpper * presence * masterLower
        + 2.71707e-31 * mid * highUpper * masterLower * masterUpper
        + 2.71707e-26 * mid * presence * masterLower
        + 2.71707e-26 * mid * masterLower * masterUpper
        + 2.71707e-26 * highLower * presence * masterLower
        + 2.71707e-26 * highLower * masterLower * masterUpper;
}

// Works out the sixth-order transfer function of the gain pot and tone stack as one network. The
// two load each other, hence the terms that mix gain and tone legs; separate stages in series
// would lose them. den and num need room for seven doubles each, the s^0 coefficient first, and
// every slot is written. At least one leg other than highUpper must be above zero: no den term
// stands without one of those five, so den would otherwise be zero throughout.
void aCleanGainTS (const SaffraneACleanGainTSLegs& legs, double* den, double* num)
{
    const double low = legs.low;
    const double mid = legs.mid;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    const double gainLower = legs.gainLower;
    const double gainUpper = legs.gainUpper;
    // No fixed resistor joins this sum, unlike the 1000.0 in cTSPresenceMaster, so only the legs
    // keep it from zero.
    den[0] = low
        + mid
        + highLower
        + gainLower
        + gainUpper;
    // The sum of den[0] returns twice: times 0.03205 in the five single-leg terms, and times
    // 1.25e-09 * highUpper in the five highUpper terms. With each of its five legs at 100000,
    // den[0] is 500000 and the single-leg part here is 16025.
    den[1] = 4.7e-08 * low * mid
        + 1e-07 * low * highLower
        + 1.25e-09 * low * highUpper
        + 1.015e-07 * low * gainLower
        + 1.0137e-07 * low * gainUpper
        + 0.03205 * low
        + 1.47e-07 * mid * highLower
        + 1.25e-09 * mid * highUpper
        + 1.485e-07 * mid * gainLower
        + 1.4837e-07 * mid * gainUpper
        + 0.03205 * mid
        + 1.25e-09 * highLower * highUpper
        + 1.5e-09 * highLower * gainLower
        + 1.37e-09 * highLower * gainUpper
        + 0.03205 * highLower
        + 1.25e-09 * highUpper * gainLower
        + 1.25e-09 * highUpper * gainUpper
        + 3.7e-10 * gainLower * gainUpper
        + 0.03205 * gainLower
        + 0.03205 * gainUpper;
    // The five terms with 0.0002205 are once more a multiple of den[0], while highUpper counts
    // only as a product with another leg. If low is 100000 and the other legs are zero, den comes
    // to 100000, 3205 and 22.05, with zeros above: a second-order denominator.
    den[2] = 4.7e-15 * low * mid * highLower
        + 5.875e-17 * low * mid * highUpper
        + 4.7705e-15 * low * mid * gainLower
        + 4.76439e-15 * low * mid * gainUpper
        + 1.175e-09 * low * mid
        + 1.25e-16 * low * highLower * highUpper
        + 1.5e-16 * low * highLower * gainLower
        + 1.37e-16 * low * highLower * gainUpper
        + 1.705e-09 * low * highLower
        + 1.253125e-16 * low * highUpper * gainLower
        + 1.2515e-16 * low * highUpper * gainUpper
        + 3.00625e-11 * low * highUpper
        + 3.74925e-17 * low * gainLower * gainUpper
        + 1.743075e-09 * low * gainLower
        + 1.7389085e-09 * low * gainUpper
        + 0.0002205 * low
        + 1.8375e-16 * mid * highLower * highUpper
        + 2.205e-16 * mid * highLower * gainLower
        + 2.0139e-16 * mid * highLower * gainUpper
        + 1.47e-09 * mid * highLower
        + 1.840625e-16 * mid * highUpper * gainLower
        + 1.839e-16 * mid * highUpper * gainUpper
        + 3.00625e-11 * mid * highUpper
        + 5.48825e-17 * mid * gainLower * gainUpper
        + 1.508075e-09 * mid * gainLower
        + 1.5039085e-09 * mid * gainUpper
        + 0.0002205 * mid
        + 3.125e-19 * highLower * highUpper * gainLower
        + 1.5e-19 * highLower * highUpper * gainUpper
        + 3.00625e-11 * highLower * highUpper
        + 4.925e-19 * highLower * gainLower * gainUpper
        + 3.8075e-11 * highLower * gainLower
        + 3.39085e-11 * highLower * gainUpper
        + 0.0002205 * highLower
        + 4.625e-19 * highUpper * gainLower * gainUpper
        + 3.00625e-11 * highUpper * gainLower
        + 3.00625e-11 * highUpper * gainUpper
        + 1.18585e-11 * gainLower * gainUpper
        + 0.0002205 * gainLower
        + 0.0002205 * gainUpper;
    // Each term needs at least two legs. A tiny constant does not make a term negligible, since
    // the legs multiply it up: with legs of 100000, 7.05e-12 * low * mid gives 0.0705, and
    // 5.875e-24 * low * mid * highLower * highUpper still gives 0.0005875.
    den[3] = 5.875e-24 * low * mid * highLower * highUpper
        + 7.05e-24 * low * mid * highLower * gainLower
        + 6.439e-24 * low * mid * highLower * gainUpper
        + 4.7e-17 * low * mid * highLower
        + 5.8896875e-24 * low * mid * highUpper * gainLower
        + 5.88205e-24 * low * mid * highUpper * gainUpper
        + 9.9875e-19 * low * mid * highUpper
        + 1.7621475e-24 * low * mid * gainLower * gainUpper
        + 4.82925e-17 * low * mid * gainLower
        + 4.813975e-17 * low * mid * gainUpper
        + 7.05e-12 * low * mid
        + 3.125e-26 * low * highLower * highUpper * gainLower
        + 1.5e-26 * low * highLower * highUpper * gainUpper
        + 1.13125e-18 * low * highLower * highUpper
        + 4.925e-26 * low * highLower * gainLower * gainUpper
        + 1.5575e-18 * low * highLower * gainLower
        + 1.33585e-18 * low * highLower * gainUpper
        + 7.05e-12 * low * highLower
        + 4.62875e-26 * low * highUpper * gainLower * gainUpper
        + 1.138765625e-18 * low * highUpper * gainLower
        + 1.1348575e-18 * low * highUpper * gainUpper
        + 5.5125e-14 * low * highUpper
        + 6.42934625e-19 * low * gainLower * gainUpper
        + 7.16025e-12 * low * gainLower
        + 7.131585e-12 * low * gainUpper
        + 4.59375e-26 * mid * highLower * highUpper * gainLower
        + 2.205e-26 * mid * highLower * highUpper * gainUpper
        + 3.675e-19 * mid * highLower * highUpper
        + 7.23975e-26 * mid * highLower * gainLower * gainUpper
        + 7.35e-19 * mid * highLower * gainLower
        + 5.439e-19 * mid * highLower * gainUpper
        + 6.8025e-26 * mid * highUpper * gainLower * gainUpper
        + 3.75015625e-19 * mid * highUpper * gainLower
        + 3.711075e-19 * mid * highUpper * gainUpper
        + 5.5125e-14 * mid * highUpper
        + 5.55984625e-19 * mid * gainLower * gainUpper
        + 1.1025e-13 * mid * gainLower
        + 8.1585e-14 * mid * gainUpper
        + 3.75e-29 * highLower * highUpper * gainLower * gainUpper
        + 7.515625e-21 * highLower * highUpper * gainLower
        + 3.6075e-21 * highLower * highUpper * gainUpper
        + 5.5125e-14 * highLower * highUpper
        + 1.2084625e-20 * highLower * gainLower * gainUpper
        + 1.1025e-13 * highLower * gainLower
        + 8.1585e-14 * highLower * gainUpper
        + 1.1123125e-20 * highUpper * gainLower * gainUpper
        + 5.5125e-14 * highUpper * gainLower
        + 5.5125e-14 * highUpper * gainUpper
        + 8.1585e-14 * gainLower * gainUpper;
    // Each term needs at least three legs, one of them highUpper, gainLower or gainUpper. The
    // order falls without any branch as legs reach zero, so the highest coefficients can be
    // exactly zero and must not be used as divisors unchecked.
    den[4] = 1.46875e-33 * low * mid * highLower * highUpper * gainLower
        + 7.05e-34 * low * mid * highLower * highUpper * gainUpper
        + 1.175e-26 * low * mid * highLower * highUpper
        + 2.31475e-33 * low * mid * highLower * gainLower * gainUpper
        + 2.35e-26 * low * mid * highLower * gainLower
        + 1.739e-26 * low * mid * highLower * gainUpper
        + 2.1755125e-33 * low * mid * highUpper * gainLower * gainUpper
        + 1.19996875e-26 * low * mid * highUpper * gainLower
        + 1.186985e-26 * low * mid * highUpper * gainUpper
        + 1.7625e-21 * low * mid * highUpper
        + 1.77947875e-26 * low * mid * gainLower * gainUpper
        + 3.525e-21 * low * mid * gainLower
        + 2.6085e-21 * low * mid * gainUpper
        + 3.75e-36 * low * highLower * highUpper * gainLower * gainUpper
        + 2.828125e-28 * low * highLower * highUpper * gainLower
        + 1.3575e-28 * low * highLower * highUpper * gainUpper
        + 1.7625e-21 * low * highLower * highUpper
        + 4.697125e-28 * low * highLower * gainLower * gainUpper
        + 3.525e-21 * low * highLower * gainLower
        + 2.6085e-21 * low * highLower * gainUpper
        + 4.19464375e-28 * low * highUpper * gainLower * gainUpper
        + 1.77628125e-21 * low * highUpper * gainLower
        + 1.769115e-21 * low * highUpper * gainUpper
        + 2.63551125e-21 * low * gainLower * gainUpper
        + 5.5125e-36 * mid * highLower * highUpper * gainLower * gainUpper
        + 9.1875e-29 * mid * highLower * highUpper * gainLower
        + 4.41e-29 * mid * highLower * highUpper * gainUpper
        + 1.80075e-28 * mid * highLower * gainLower * gainUpper
        + 1.36876875e-28 * mid * highUpper * gainLower * gainUpper
        + 1.378125e-23 * mid * highUpper * gainLower
        + 6.615e-24 * mid * highUpper * gainUpper
        + 2.701125e-23 * mid * gainLower * gainUpper
        + 9.01875e-31 * highLower * highUpper * gainLower * gainUpper
        + 1.378125e-23 * highLower * highUpper * gainLower
        + 6.615e-24 * highLower * highUpper * gainUpper
        + 2.701125e-23 * highLower * gainLower * gainUpper
        + 2.039625e-23 * highUpper * gainLower * gainUpper;
    // With gainUpper at zero den[6] is zero, and the three terms here without gainUpper, such as
    // 4.40625e-31 * low * mid * highUpper * gainLower, can still hold the network at fifth order.
    // With legs of 100000 that term is 4.40625e-11.
    den[5] = 1.7625e-43 * low * mid * highLower * highUpper * gainLower * gainUpper
        + 2.9375e-36 * low * mid * highLower * highUpper * gainLower
        + 1.41e-36 * low * mid * highLower * highUpper * gainUpper
        + 5.7575e-36 * low * mid * highLower * gainLower * gainUpper
        + 4.3774625e-36 * low * mid * highUpper * gainLower * gainUpper
        + 4.40625e-31 * low * mid * highUpper * gainLower
        + 2.115e-31 * low * mid * highUpper * gainUpper
        + 8.63625e-31 * low * mid * gainLower * gainUpper
        + 3.39375e-38 * low * highLower * highUpper * gainLower * gainUpper
        + 4.40625e-31 * low * highLower * highUpper * gainLower
        + 2.115e-31 * low * highLower * highUpper * gainUpper
        + 8.63625e-31 * low * highLower * gainLower * gainUpper
        + 6.5377875e-31 * low * highUpper * gainLower * gainUpper
        + 1.1025e-38 * mid * highLower * highUpper * gainLower * gainUpper
        + 1.65375e-33 * mid * highUpper * gainLower * gainUpper
        + 1.65375e-33 * highLower * highUpper * gainLower * gainUpper;
    // low, highUpper, gainLower and gainUpper are factors of all three terms, so one of them at
    // zero takes the network below sixth order. Single precision cannot hold 3.525e-46 and would
    // turn it into 0, yet with six legs of 100000 its term is 3.525e-16, close to the 5.2875e-16
    // of each of the other two.
    den[6] = 3.525e-46 * low * mid * highLower * highUpper * gainLower * gainUpper
        + 5.2875e-41 * low * mid * highUpper * gainLower * gainUpper
        + 5.2875e-41 * low * highLower * highUpper * gainLower * gainUpper;
    // DC is blocked whatever the legs, so the gain near DC starts from num[1] / den[0] times s.
    num[0] = 0.0;
    // gainLower is a factor of each term up to num[5], so the network is silent when that leg is
    // zero. Example: low 0, mid 10000, highLower 100000 and gainLower 250000 give (1.4825e-03 +
    // 1.25e-04) * 250000 = 401.875.
    num[1] = 1.0125e-07 * low * gainLower
        + 1.4825e-07 * mid * gainLower
        + 1.25e-09 * highLower * gainLower;
    // The terms with gainLower * gainUpper make the tone depend on the gain setting. If the two
    // legs share a total of 1000000, their product is 2.5e11 at the middle, 9e10 with a tenth in
    // one leg, and zero at either end.
    num[2] = 4.75875e-15 * low * mid * gainLower
        + 1.25e-16 * low * highLower * gainLower
        + 1.25e-16 * low * highUpper * gainLower
        + 1.215e-17 * low * gainLower * gainUpper
        + 1.0300625e-09 * low * gainLower
        + 1.8375e-16 * mid * highLower * gainLower
        + 1.8375e-16 * mid * highUpper * gainLower
        + 1.779e-17 * mid * gainLower * gainUpper
        + 1.5000625e-09 * mid * gainLower
        + 1.5e-19 * highLower * gainLower * gainUpper
        + 3.00625e-11 * highLower * gainLower;
    // No term here has a larger constant than its twin in den[3]: low * gainLower has 5.5125e-14
    // against 7.16025e-12. The same holds at the other indices, so with legs at or above zero num
    // stays at or below den, coefficient by coefficient.
    num[3] = 5.875e-24 * low * mid * highLower * gainLower
        + 5.875e-24 * low * mid * highUpper * gainLower
        + 5.7105e-25 * low * mid * gainLower * gainUpper
        + 4.799875e-17 * low * mid * gainLower
        + 1.5e-26 * low * highLower * gainLower * gainUpper
        + 1.13125e-18 * low * highLower * gainLower
        + 1.5e-26 * low * highUpper * gainLower * gainUpper
        + 2.5e-19 * low * highUpper * gainLower
        + 1.236075e-19 * low * gainLower * gainUpper
        + 5.5125e-14 * low * gainLower
        + 2.205e-26 * mid * highLower * gainLower * gainUpper
        + 3.675e-19 * mid * highLower * gainLower
        + 2.205e-26 * mid * highUpper * gainLower * gainUpper
        + 3.675e-19 * mid * highUpper * gainLower
        + 1.800075e-19 * mid * gainLower * gainUpper
        + 5.5125e-14 * mid * gainLower
        + 3.6075e-21 * highLower * gainLower * gainUpper
        + 5.5125e-14 * highLower * gainLower;
    // Four terms do without gainUpper. They become the top of the numerator when that leg is zero,
    // because num[5] then vanishes; den[5] can still stand one power above them while highUpper is
    // above zero.
    num[4] = 7.05e-34 * low * mid * highLower * gainLower * gainUpper
        + 1.175e-26 * low * mid * highLower * gainLower
        + 7.05e-34 * low * mid * highUpper * gainLower * gainUpper
        + 1.175e-26 * low * mid * highUpper * gainLower
        + 5.75985e-27 * low * mid * gainLower * gainUpper
        + 1.7625e-21 * low * mid * gainLower
        + 1.3575e-28 * low * highLower * gainLower * gainUpper
        + 1.7625e-21 * low * highLower * gainLower
        + 3e-29 * low * highUpper * gainLower * gainUpper
        + 6.615e-24 * low * gainLower * gainUpper
        + 4.41e-29 * mid * highLower * gainLower * gainUpper
        + 4.41e-29 * mid * highUpper * gainLower * gainUpper
        + 6.615e-24 * mid * gainLower * gainUpper
        + 6.615e-24 * highLower * gainLower * gainUpper;
    // With highUpper at zero den[6] vanishes but this coefficient need not, and the gain then
    // levels off at num[5] / den[5] instead of falling. With highLower at zero as well, that is
    // 2.115e-31 / 8.63625e-31, about 0.245, whatever the values of low, mid and the gain legs
    // above zero.
    num[5] = 1.41e-36 * low * mid * highLower * gainLower * gainUpper
        + 1.41e-36 * low * mid * highUpper * gainLower * gainUpper
        + 2.115e-31 * low * mid * gainLower * gainUpper
        + 2.115e-31 * low * highLower * gainLower * gainUpper;
    // Zero for all leg values, so the gain falls towards zero at high frequencies while den[6] is
    // above zero.
    num[6] = 0.0;
}

// Works out a third-order transfer function from four legs; den and num need room for four doubles
// each, the s^0 coefficient first. Unlike the other three forms it comes already divided through,
// with den[0] at 1, so its coefficients are far smaller than theirs and cannot be compared with
// them index by index. Legs at or above zero keep all den coefficients at or above zero.
void aLeadTS (const SaffraneALeadTSLegs& legs, double* den, double* num)
{
    const double highUpper = legs.highUpper;
    const double highLower = legs.highLower;
    const double bassMid = legs.bassMid;
    const double mid = legs.mid;
    // Being constant, this keeps the denominator from vanishing. With all legs at zero it is 1 +
    // 0.002016 s + 1.2784e-07 s^2.
    den[0] = 1.0;
    // highUpper and highLower have equal constants in each pair of terms from here to den[3], so
    // den sees only their sum. While that sum stays constant, shifting resistance between them
    // leaves the poles in place and moves only the zeros, through num.
    den[1] = 5e-10 * highUpper
        + 5e-10 * highLower
        + 2.05e-08 * bassMid
        + 4.05e-08 * mid
        + 0.002016;
    // Example: bassMid and mid at zero, highUpper 150000 and highLower 100000 give 1.008e-12 *
    // 250000 + 1.2784e-07 = 3.7984e-07, and any other split of the 250000 gives the same.
    den[2] = 1e-17 * highUpper * bassMid
        + 2e-17 * highUpper * mid
        + 1.008e-12 * highUpper
        + 1e-17 * highLower * bassMid
        + 2e-17 * highLower * mid
        + 1.008e-12 * highLower
        + 4.1e-16 * bassMid * mid
        + 2.2528e-11 * bassMid
        + 3.728e-12 * mid
        + 1.2784e-07;
    // No constant stands here, so all four legs at zero leave second order. Each leg also has a
    // term of its own with 6.392e-17, so a single leg above zero is enough for third order; 100000
    // in one leg alone gives 6.392e-12.
    den[3] = 2e-25 * highUpper * bassMid * mid
        + 1.076e-20 * highUpper * bassMid
        + 1.36e-21 * highUpper * mid
        + 6.392e-17 * highUpper
        + 2e-25 * highLower * bassMid * mid
        + 1.076e-20 * highLower * bassMid
        + 1.36e-21 * highLower * mid
        + 6.392e-17 * highLower
        + 9.4e-21 * bassMid * mid
        + 6.392e-17 * bassMid
        + 6.392e-17 * mid;
    // No DC passes. highLower, bassMid and mid at zero together silence the remaining coefficients
    // too, because highUpper appears in num only beside bassMid or mid.
    num[0] = 0.0;
    // den[1] has these same three terms plus 5e-10 * highUpper and 0.002016. With highLower
    // 100000, bassMid 0 and mid 10000 this is 5e-05 + 4.05e-04 = 4.55e-04; with highUpper at
    // 150000, den[1] is 0.002546.
    num[1] = 5e-10 * highLower
        + 2.05e-08 * bassMid
        + 4.05e-08 * mid;
    // Three things set this apart from den[2]: bassMid alone has 3.728e-12 instead of 2.2528e-11,
    // and the terms for highUpper alone and for no leg are missing. The others match den[2] term
    // for term.
    num[2] = 1e-17 * highUpper * bassMid
        + 2e-17 * highUpper * mid
        + 1e-17 * highLower * bassMid
        + 2e-17 * highLower * mid
        + 1.008e-12 * highLower
        + 4.1e-16 * bassMid * mid
        + 3.728e-12 * bassMid
        + 3.728e-12 * mid;
    // den[3] exceeds this by highUpper * (6.392e-17 + 9.4e-21 * bassMid). With highUpper at zero
    // the two are equal, and the gain at very high frequencies is 1 unless all legs are zero. With
    // highUpper and highLower at 100000 and the other two at zero, it is 6.392e-12 / 1.2784e-11 =
    // 0.5.
    num[3] = 2e-25 * highUpper * bassMid * mid
        + 1.36e-21 * highUpper * bassMid
        + 1.36e-21 * highUpper * mid
        + 2e-25 * highLower * bassMid * mid
        + 1.076e-20 * highLower * bassMid
        + 1.36e-21 * highLower * mid
        + 6.392e-17 * highLower
        + 9.4e-21 * bassMid * mid
        + 6.392e-17 * bassMid
        + 6.392e-17 * mid;
}

// Works out the sixth-order transfer function of the inverting tone stage from five legs,
// resistances in the unit of the fixed 18000.0. den and num need room for seven doubles each, the
// s^0 coefficient first. Each of ra, rb, rc and rd that is zero lowers both orders by one: den
// goes from 6 down to 2 and num from 5 down to 1. The numerator thus stays one power below the
// denominator at all settings; re has no part in this.
void bTS (const SaffraneBTSLegs& legs, double* den, double* num)
{
    const double ra = legs.ra;
    const double rb = legs.rb;
    const double rc = legs.rc;
    const double rd = legs.rd;
    const double re = legs.re;
    // The DC gain num[0] / den[0] depends on rc and rd alone: rc + rd = 2000 gives -1000000 /
    // 20000 = -50. The fixed 18000.0 limits it to about -55.6 when both are zero.
    den[0] = rc
        + rd
        + 18000.0;
    // ra, rb and re each multiply the whole sum of den[0], which explains their single-leg
    // constants: 2.67e-07 * 18000 = 0.004806, 2.247e-07 * 18000 = 0.0040446 and 4.7e-09 * 18000 =
    // 8.46e-05.
    den[1] = 2.67e-07 * ra * rc
        + 2.67e-07 * ra * rd
        + 0.004806 * ra
        + 2.247e-07 * rb * rc
        + 2.247e-07 * rb * rd
        + 0.0040446 * rb
        + 2.3e-07 * rc * rd
        + 4.7e-09 * rc * re
        + 0.22029551 * rc
        + 4.7e-09 * rd * re
        + 0.00407551 * rd
        + 8.46e-05 * re
        + 3962.07918;
    // The bare 0.061447518 keeps the denominator at second order or above. With all legs at zero
    // den is 18000 + 3962.07918 s + 0.061447518 s^2, and num is -1000000 - 100.11 s. This is the
    // last coefficient in which re has a term of its own.
    den[2] = 1.15949e-14 * ra * rb * rc
        + 1.15949e-14 * ra * rb * rd
        + 2.087082e-10 * ra * rb
        + 1.301e-14 * ra * rc * rd
        + 1.2549e-15 * ra * rc * re
        + 1.041890117e-08 * ra * rc
        + 1.2549e-15 * ra * rd * re
        + 2.1696117e-10 * ra * rd
        + 2.25882e-11 * ra * re
        + 0.00018667514106 * ra
        + 3.281e-15 * rb * rc * rd
        + 1.05609e-15 * rb * rc * re
        + 1.100401097e-09 * rb * rc
        + 1.05609e-15 * rb * rd * re
        + 4.4567097e-11 * rb * rd
        + 1.900962e-11 * rb * re
        + 1.9079191746e-05 * rb
        + 1.081e-15 * rc * rd * re
        + 6.61673e-11 * rc * rd
        + 1.035316e-09 * rc * re
        + 4.30345428e-05 * rc
        + 1.9082e-11 * rd * re
        + 4.589706e-07 * rd
        + 1.862046e-05 * re
        + 0.061447518;
    // Each term holds at least one of ra, rb, rc and rd, and each of these four also stands alone,
    // so any one above zero brings in third order. re only adds to what they bring.
    den[3] = 1.64547e-22 * ra * rb * rc * rd
        + 5.449603e-23 * ra * rb * rc * re
        + 5.2024408899e-17 * ra * rb * rc
        + 5.449603e-23 * ra * rb * rd * re
        + 2.214090899e-18 * ra * rb * rd
        + 9.8092854e-19 * ra * rb * re
        + 8.98871884182e-13 * ra * rb
        + 6.1147e-23 * ra * rc * rd * re
        + 3.3639851e-18 * ra * rc * rd
        + 4.8949372e-17 * ra * rc * re
        + 2.0275389276e-12 * ra * rc
        + 1.000254e-18 * ra * rd * re
        + 2.19128382e-14 * ra * rd
        + 8.7702282e-13 * ra * re
        + 2.894175306e-09 * ra
        + 1.54207e-23 * rb * rc * rd * re
        + 5.6510831e-19 * rb * rc * rd
        + 5.1555052e-18 * rb * rc * re
        + 2.0717776716e-13 * rb * rc
        + 1.930854e-19 * rb * rd * re
        + 2.49838182e-15 * rb * rd
        + 8.9377362e-14 * rb * re
        + 2.949452946e-10 * rb
        + 2.9422e-19 * rc * rd * re
        + 4.930926e-15 * rc * rd
        + 1.862046e-13 * rc * re
        + 6.1447518e-10 * rc
        + 1.8612e-15 * rd * re
        + 6.14196e-12 * rd;
    // Each term holds at least two of ra, rb, rc and rd, and all six pairs have a term without
    // further legs, so any two above zero give fourth order. Beside a bare ra * rb, re acts as re
    // + 3300: 4.209483654e-21 * 3300 = 1.38912960582e-17.
    den[4] = 7.733709e-31 * ra * rb * rc * rd * re
        + 2.775446397e-26 * ra * rb * rc * rd
        + 2.436694884e-25 * ra * rb * rc * re
        + 9.76045751172e-21 * ra * rb * rc
        + 9.5609938e-27 * ra * rb * rd * re
        + 1.1902767954e-22 * ra * rb * rd
        + 4.209483654e-21 * ra * rb * re
        + 1.38912960582e-17 * ra * rb
        + 1.486234e-26 * ra * rc * rd * re
        + 2.35165722e-22 * ra * rc * rd
        + 8.7702282e-21 * ra * rc * re
        + 2.894175306e-17 * ra * rc
        + 8.74764e-23 * ra * rd * re
        + 2.8867212e-19 * ra * rd
        + 2.416834e-27 * rb * rc * rd * re
        + 2.65875522e-23 * rb * rc * rd
        + 8.9377362e-22 * rb * rc * re
        + 2.949452946e-18 * rb * rc
        + 8.74764e-24 * rb * rd * re
        + 2.8867212e-20 * rb * rd
        + 1.8612e-23 * rc * rd * re
        + 6.14196e-20 * rc * rd;
    // At least three of ra, rb, rc and rd are needed. In the terms with exactly three, re acts as
    // re + 3300, as in 8.74764e-31 * 3300 = 2.8867212e-27 for ra * rc * rd. The two terms with all
    // four do not keep that ratio.
    den[5] = 1.18450998e-34 * ra * rb * rc * rd * re
        + 1.2656522934e-30 * ra * rb * rc * rd
        + 4.209483654e-29 * ra * rb * rc * re
        + 1.38912960582e-25 * ra * rb * rc
        + 4.1113908e-31 * ra * rb * rd * re
        + 1.356758964e-27 * ra * rb * rd
        + 8.74764e-31 * ra * rc * rd * re
        + 2.8867212e-27 * ra * rc * rd
        + 8.74764e-32 * rb * rc * rd * re
        + 2.8867212e-28 * rb * rc * rd;
    // This equals 4.1113908e-39 * ra * rb * rc * rd * (re + 3300), so it is zero as soon as one of
    // the first four is. The constant lies below the normal range of single precision, where it
    // would lose digits.
    den[6] = 4.1113908e-39 * ra * rb * rc * rd * re
        + 1.356758964e-35 * ra * rb * rc * rd;
    // Unlike in the other three forms DC passes here, by an amount the numerator fixes regardless
    // of the legs. The inversion is carried by the minus sign on each num term, so a sign changed
    // in one place would move the zeros, not just flip the output.
    num[0] = -1000000.0;
    // Each leg enters singly, without products, and the bare -100.11 keeps num at first order or
    // above. With ra at 10000 and the rest at zero this is -2670 - 100.11 = -2770.11.
    num[1] = -0.267 * ra
        + -0.2247 * rb
        + -0.0147 * rc
        + -0.0047 * rd
        + -0.0047 * re
        + -100.11;
    // No constant is left: each term holds ra, rb, rc or rd. rd and re share no term anywhere in
    // num, whereas den has their product from den[1] on.
    num[2] = -1.15949e-08 * ra * rb
        + -3.9249e-09 * ra * rc
        + -1.2549e-09 * ra * rd
        + -1.2549e-09 * ra * re
        + -2.672937e-05 * ra
        + -3.30309e-09 * rb * rc
        + -1.05609e-09 * rb * rd
        + -1.05609e-09 * rb * re
        + -2.2494717e-05 * rb
        + -1.081e-09 * rc * rd
        + -4.7e-11 * rc * re
        + -1.0011e-06 * rc
        + -1.8612e-05 * rd;
    // Each term holds at least two of ra, rb, rc and rd, and each pair of them has a term without
    // further legs. re is found only beside ra * rb, ra * rc or rb * rc.
    num[3] = -1.7044503e-16 * ra * rb * rc
        + -5.449603e-17 * ra * rb * rd
        + -5.449603e-17 * ra * rb * re
        + -1.160765439e-12 * ra * rb
        + -6.1147e-17 * ra * rc * rd
        + -1.2549e-17 * ra * rc * re
        + -2.672937e-13 * ra * rc
        + -8.74764e-13 * ra * rd
        + -1.54207e-17 * rb * rc * rd
        + -1.05609e-17 * rb * rc * re
        + -2.2494717e-13 * rb * rc
        + -8.74764e-14 * rb * rd
        + -1.8612e-13 * rc * rd;
    // At least three of ra, rb, rc and rd are needed. A pair from num[3] times 1e-08 * rc gives
    // the matching term here: -1.160765439e-12 * ra * rb becomes -1.160765439e-20 * ra * rb * rc.
    num[4] = -7.733709e-25 * ra * rb * rc * rd
        + -5.449603e-25 * ra * rb * rc * re
        + -1.160765439e-20 * ra * rb * rc
        + -4.1113908e-21 * ra * rb * rd
        + -8.74764e-21 * ra * rc * rd
        + -8.74764e-22 * rb * rc * rd;
    // Divided by den[6] this is -1e10 / (re + 3300), the legs ra to rd cancelling while they are
    // above zero. At re = 1700 that is -2e6, so at very high frequencies the gain approaches -2e6
    // / s.
    num[5] = -4.1113908e-29 * ra * rb * rc * rd;
    // Zero for all leg values, which keeps the gain falling at high frequencies.
    num[6] = 0.0;
}
} // namespace CircuitForms
