// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#include "modules/amps/gravorn/GravornCircuitForms.h"

namespace CircuitForms
{
// Evaluates a tone stack's transfer function from its leg values. A step up in index adds one
// factor of time, so index k belongs to the k-th power of s. Each coefficient is a sum of positive
// constants times products in which a leg occurs at most once, so with non-negative legs nothing
// cancels and no coefficient turns negative. There is no state: all twelve elements are written on
// each call, so the caller needn't clear the arrays, but each must have room for six doubles and
// the two must not overlap.
void gravornCRawVinTS (const GravornCRawVinTSLegs& legs, double* den, double* num)
{
    // The legs are read once, before the first write to den, so the terms below work on fixed
    // values and the compiler needn't reload them after each store. The arithmetic has to stay in
    // double: the constants go down to 6e-45 in den[5], far below the normal range of float.
    const double low = legs.low;
    const double mid = legs.mid;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    const double masterLower = legs.masterLower;
    const double masterUpper = legs.masterUpper;
    // highUpper is absent here, and in the rest of den it comes only multiplied by another leg. At
    // least one of these five legs therefore has to be above zero: with all five at zero, den and
    // num vanish together whatever highUpper is. With each leg at 1e5 the sum is 5e5.
    den[0] = low
        + mid
        + highLower
        + masterLower
        + masterUpper;
    // Two groups are plain multiples of den[0]: the single legs add up to 0.001946 * den[0], the
    // highUpper pairs to 5e-10 * highUpper * den[0]. The remaining pairs have weights of their
    // own. With each leg at 1e5 the single legs give 973 and the pairs 2235.4, so den[1] is
    // 3208.4.
    den[1] = 2e-08 * low * mid
        + 2e-08 * low * highLower
        + 5e-10 * low * highUpper
        + 2.351e-08 * low * masterLower
        + 2.35e-08 * low * masterUpper
        + 0.001946 * low
        + 4e-08 * mid * highLower
        + 5e-10 * mid * highUpper
        + 4.351e-08 * mid * masterLower
        + 4.35e-08 * mid * masterUpper
        + 0.001946 * mid
        + 5e-10 * highLower * highUpper
        + 3.51e-09 * highLower * masterLower
        + 3.5e-09 * highLower * masterUpper
        + 0.001946 * highLower
        + 5e-10 * highUpper * masterLower
        + 5e-10 * highUpper * masterUpper
        + 1e-11 * masterLower * masterUpper
        + 0.001946 * masterLower
        + 0.001946 * masterUpper;
    // Products of one to three legs. The single legs are again a multiple of den[0], now
    // 1.2408e-07, and the highUpper pairs make 9.73e-13 * highUpper * den[0], where 9.73e-13 is
    // 5e-10 * 0.001946 from den[1]. If masterLower at 1e5 is the only leg above zero, the
    // polynomial ends here: den[0] is 1e5, den[1] 194.6, den[2] 0.012408, and the higher
    // coefficients are zero.
    den[2] = 4e-16 * low * mid * highLower
        + 1e-17 * low * mid * highUpper
        + 4.702e-16 * low * mid * masterLower
        + 4.7e-16 * low * mid * masterUpper
        + 2.012e-11 * low * mid
        + 1e-17 * low * highLower * highUpper
        + 7.02e-17 * low * highLower * masterLower
        + 7e-17 * low * highLower * masterUpper
        + 2.012e-11 * low * highLower
        + 1.1505e-17 * low * highUpper * masterLower
        + 1.15e-17 * low * highUpper * masterUpper
        + 9.73e-13 * low * highUpper
        + 2.35e-19 * low * masterLower * masterUpper
        + 2.675246e-11 * low * masterLower
        + 2.6733e-11 * low * masterUpper
        + 1.2408e-07 * low
        + 2e-17 * mid * highLower * highUpper
        + 1.404e-16 * mid * highLower * masterLower
        + 1.4e-16 * mid * highLower * masterUpper
        + 2.64e-12 * mid * highLower
        + 2.1505e-17 * mid * highUpper * masterLower
        + 2.15e-17 * mid * highUpper * masterUpper
        + 9.73e-13 * mid * highUpper
        + 4.35e-19 * mid * masterLower * masterUpper
        + 9.27246e-12 * mid * masterLower
        + 9.253e-12 * mid * masterUpper
        + 1.2408e-07 * mid
        + 1.505e-18 * highLower * highUpper * masterLower
        + 1.5e-18 * highLower * highUpper * masterUpper
        + 9.73e-13 * highLower * highUpper
        + 3.5e-20 * highLower * masterLower * masterUpper
        + 6.63246e-12 * highLower * masterLower
        + 6.613e-12 * highLower * masterUpper
        + 1.2408e-07 * highLower
        + 5e-21 * highUpper * masterLower * masterUpper
        + 9.73e-13 * highUpper * masterLower
        + 9.73e-13 * highUpper * masterUpper
        + 1.946e-14 * masterLower * masterUpper
        + 1.2408e-07 * masterLower
        + 1.2408e-07 * masterUpper;
    // From here on no leg stands alone: each product needs at least two. With low and highUpper at
    // 1e5 and the rest at zero, only 6.204e-17 * low * highUpper is left, which gives 6.204e-07.
    // The two master legs can't be merged into their sum: mid * masterLower has 6.32808e-17 and
    // mid * masterUpper 6.204e-17, apart by 1.2408e-18, which is also the weight of masterLower *
    // masterUpper.
    den[3] = 2e-25 * low * mid * highLower * highUpper
        + 1.404e-24 * low * mid * highLower * masterLower
        + 1.4e-24 * low * mid * highLower * masterUpper
        + 2.64e-20 * low * mid * highLower
        + 2.301e-25 * low * mid * highUpper * masterLower
        + 2.3e-25 * low * mid * highUpper * masterUpper
        + 1.006e-20 * low * mid * highUpper
        + 4.7e-27 * low * mid * masterLower * masterUpper
        + 9.30612e-20 * low * mid * masterLower
        + 9.286e-20 * low * mid * masterUpper
        + 1.2408e-15 * low * mid
        + 3.01e-26 * low * highLower * highUpper * masterLower
        + 3e-26 * low * highLower * highUpper * masterUpper
        + 1.006e-20 * low * highLower * highUpper
        + 7e-28 * low * highLower * masterLower * masterUpper
        + 6.66612e-20 * low * highLower * masterLower
        + 6.646e-20 * low * highLower * masterUpper
        + 1.2408e-15 * low * highLower
        + 1.15e-28 * low * highUpper * masterLower * masterUpper
        + 1.288973e-20 * low * highUpper * masterLower
        + 1.288e-20 * low * highUpper * masterUpper
        + 6.204e-17 * low * highUpper
        + 2.6733e-22 * low * masterLower * masterUpper
        + 1.3040808e-15 * low * masterLower
        + 1.30284e-15 * low * masterUpper
        + 6.02e-26 * mid * highLower * highUpper * masterLower
        + 6e-26 * mid * highLower * highUpper * masterUpper
        + 1.32e-21 * mid * highLower * highUpper
        + 1.4e-27 * mid * highLower * masterLower * masterUpper
        + 1.3464e-21 * mid * highLower * masterLower
        + 1.32e-21 * mid * highLower * masterUpper
        + 2.15e-28 * mid * highUpper * masterLower * masterUpper
        + 4.14973e-21 * mid * highUpper * masterLower
        + 4.14e-21 * mid * highUpper * masterUpper
        + 6.204e-17 * mid * highUpper
        + 9.253e-23 * mid * masterLower * masterUpper
        + 6.32808e-17 * mid * masterLower
        + 6.204e-17 * mid * masterUpper
        + 1.5e-29 * highLower * highUpper * masterLower * masterUpper
        + 2.82973e-21 * highLower * highUpper * masterLower
        + 2.82e-21 * highLower * highUpper * masterUpper
        + 6.204e-17 * highLower * highUpper
        + 6.613e-23 * highLower * masterLower * masterUpper
        + 6.32808e-17 * highLower * masterLower
        + 6.204e-17 * highLower * masterUpper
        + 9.73e-24 * highUpper * masterLower * masterUpper
        + 6.204e-17 * highUpper * masterLower
        + 6.204e-17 * highUpper * masterUpper
        + 1.2408e-18 * masterLower * masterUpper;
    // Each product has three to five legs and contains low or masterLower. With low at zero the
    // closing terms, which all carry masterLower, keep the fourth power alive; with both at zero
    // den[4] and den[5] vanish and the denominator ends at the third power.
    den[4] = 6.02e-34 * low * mid * highLower * highUpper * masterLower
        + 6e-34 * low * mid * highLower * highUpper * masterUpper
        + 1.32e-29 * low * mid * highLower * highUpper
        + 1.4e-35 * low * mid * highLower * masterLower * masterUpper
        + 1.3464e-29 * low * mid * highLower * masterLower
        + 1.32e-29 * low * mid * highLower * masterUpper
        + 2.3e-36 * low * mid * highUpper * masterLower * masterUpper
        + 4.15006e-29 * low * mid * highUpper * masterLower
        + 4.14e-29 * low * mid * highUpper * masterUpper
        + 6.204e-25 * low * mid * highUpper
        + 9.286e-31 * low * mid * masterLower * masterUpper
        + 6.32808e-25 * low * mid * masterLower
        + 6.204e-25 * low * mid * masterUpper
        + 3e-37 * low * highLower * highUpper * masterLower * masterUpper
        + 2.83006e-29 * low * highLower * highUpper * masterLower
        + 2.82e-29 * low * highLower * highUpper * masterUpper
        + 6.204e-25 * low * highLower * highUpper
        + 6.646e-31 * low * highLower * masterLower * masterUpper
        + 6.32808e-25 * low * highLower * masterLower
        + 6.204e-25 * low * highLower * masterUpper
        + 1.288e-31 * low * highUpper * masterLower * masterUpper
        + 6.210204e-25 * low * highUpper * masterLower
        + 6.204e-25 * low * highUpper * masterUpper
        + 1.30284e-26 * low * masterLower * masterUpper
        + 6e-37 * mid * highLower * highUpper * masterLower * masterUpper
        + 1.32e-32 * mid * highLower * highUpper * masterLower
        + 1.32e-32 * mid * highLower * masterLower * masterUpper
        + 4.14e-32 * mid * highUpper * masterLower * masterUpper
        + 6.204e-28 * mid * highUpper * masterLower
        + 6.204e-28 * mid * masterLower * masterUpper
        + 2.82e-32 * highLower * highUpper * masterLower * masterUpper
        + 6.204e-28 * highLower * highUpper * masterLower
        + 6.204e-28 * highLower * masterLower * masterUpper
        + 6.204e-28 * highUpper * masterLower * masterUpper;
    // This is 1e-08 * low times the terms of den[4] that don't contain low, one for one: 6.204e-28
    // * mid * highUpper * masterLower there becomes 6.204e-36 with low added here. At low = 1e5
    // the factor is 0.001. All products hold both low and masterLower, so either one at zero makes
    // den[5] zero and lowers the order. Code that uses den can't count on dividing by this leading
    // coefficient.
    den[5] = 6e-45 * low * mid * highLower * highUpper * masterLower * masterUpper
        + 1.32e-40 * low * mid * highLower * highUpper * masterLower
        + 1.32e-40 * low * mid * highLower * masterLower * masterUpper
        + 4.14e-40 * low * mid * highUpper * masterLower * masterUpper
        + 6.204e-36 * low * mid * highUpper * masterLower
        + 6.204e-36 * low * mid * masterLower * masterUpper
        + 2.82e-40 * low * highLower * highUpper * masterLower * masterUpper
        + 6.204e-36 * low * highLower * highUpper * masterLower
        + 6.204e-36 * low * highLower * masterLower * masterUpper
        + 6.204e-36 * low * highUpper * masterLower * masterUpper;
    // Without a constant term the gain at zero frequency is num[0] / den[0] = 0, for any legs that
    // keep den[0] above zero.
    num[0] = 0.0;
    // Each numerator term has masterLower as a factor and none has masterUpper. masterLower at
    // zero therefore silences the output, while masterUpper acts only by enlarging the
    // denominator. With each leg at 1e5 the terms are 205, 405 and 5, in all 615; over den[0] =
    // 5e5 that is a gain of about 0.00123 * s at the lowest frequencies.
    num[1] = 2.05e-08 * low * masterLower
        + 4.05e-08 * mid * masterLower
        + 5e-10 * highLower * masterLower;
    // highUpper enters the numerator here, and no numerator product holds both high legs. Beside
    // low the two have the same weight, 1e-17, and beside mid 2e-17, so these terms depend on the
    // sum of the high legs. Only highLower also forms a pair with masterLower. With each leg at
    // 1e5 the three-leg products give 0.47 and the pairs 0.06879.
    num[2] = 4.1e-16 * low * mid * masterLower
        + 1e-17 * low * highLower * masterLower
        + 1e-17 * low * highUpper * masterLower
        + 2.293e-12 * low * masterLower
        + 2e-17 * mid * highLower * masterLower
        + 2e-17 * mid * highUpper * masterLower
        + 3.613e-12 * mid * masterLower
        + 9.73e-13 * highLower * masterLower;
    // Beside low and masterLower the high legs no longer weigh the same: highLower has 1.006e-20,
    // highUpper 6.6e-22, about a fifteenth. Moving value from one leg to the other thus changes
    // this coefficient even when their sum stays put. The pairs share one weight and add up to
    // 6.204e-17 * masterLower * (low + mid + highLower).
    num[3] = 2e-25 * low * mid * highLower * masterLower
        + 2e-25 * low * mid * highUpper * masterLower
        + 3.646e-20 * low * mid * masterLower
        + 1.006e-20 * low * highLower * masterLower
        + 6.6e-22 * low * highUpper * masterLower
        + 6.204e-17 * low * masterLower
        + 1.32e-21 * mid * highLower * masterLower
        + 1.32e-21 * mid * highUpper * masterLower
        + 6.204e-17 * mid * masterLower
        + 6.204e-17 * highLower * masterLower;
    // Follows from num[3] as den[5] does from den[4]: 1e-08 * low times the terms without low, so
    // 1.32e-21 turns into 1.32e-29 and 6.204e-17 into 6.204e-25. With low at zero the numerator
    // ends at the third power and the denominator at the fourth at the latest.
    num[4] = 1.32e-29 * low * mid * highLower * masterLower
        + 1.32e-29 * low * mid * highUpper * masterLower
        + 6.204e-25 * low * mid * masterLower
        + 6.204e-25 * low * highLower * masterLower;
    // The numerator stays one power below a full denominator, so with den[5] above zero the gain
    // falls towards zero as the frequency rises. Each numerator product also occurs in den at the
    // same index with at least the same weight, as 1.32e-29 against 1.3464e-29 at index 4, so
    // num[k] doesn't exceed den[k] for non-negative legs. That makes a quick check on the
    // constants.
    num[5] = 0.0;
}

void gravornCModTS (const GravornCModTSLegs& legs, double* den, double* num)
{
    const double low = legs.low;
    const double mid = legs.mid;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    const double masterLower = legs.masterLower;
    const double masterUpper = legs.masterUpper;
    // presence may be zero: its terms then drop out, and nothing here divides by it.
    const double presence = legs.presence;
    // presence, like highUpper, is missing from this sum, and in the rest of den both occur only
    // beside at least one of these five legs. Neither can keep the denominator above zero, not
    // even together, so the five legs carry that condition here too.
    den[0] = low
        + mid
        + highLower
        + masterLower
        + masterUpper;
    // Three groups are multiples of den[0]: 0.001946 from the single legs, 6.8e-10 * highUpper and
    // 3e-09 * presence. With highUpper and presence at 1e5 they make 0.001946 + 0.000068 + 0.0003
    // = 0.002314 times den[0]; the pairs among the five legs come on top. There is no highUpper *
    // presence pair without a third leg, which first appears in den[2].
    den[1] = 2e-08 * low * mid
        + 2e-08 * low * highLower
        + 6.8e-10 * low * highUpper
        + 2.369e-08 * low * masterLower
        + 2.368e-08 * low * masterUpper
        + 3e-09 * low * presence
        + 0.001946 * low
        + 4e-08 * mid * highLower
        + 6.8e-10 * mid * highUpper
        + 4.369e-08 * mid * masterLower
        + 4.368e-08 * mid * masterUpper
        + 3e-09 * mid * presence
        + 0.001946 * mid
        + 6.8e-10 * highLower * highUpper
        + 3.69e-09 * highLower * masterLower
        + 3.68e-09 * highLower * masterUpper
        + 3e-09 * highLower * presence
        + 0.001946 * highLower
        + 6.8e-10 * highUpper * masterLower
        + 6.8e-10 * highUpper * masterUpper
        + 1e-11 * masterLower * masterUpper
        + 3e-09 * masterLower * presence
        + 0.001946 * masterLower
        + 3e-09 * masterUpper * presence
        + 0.001946 * masterUpper;
    // highUpper and presence meet here for the first time, with 2.04e-18, the product of 6.8e-10
    // and 3e-09, beside each leg of den[0]. The pairs with presence add up to 5.64e-12 * presence
    // * den[0]. With only masterLower and presence above zero, both at 1e5, den[2] is 0.012408 +
    // 0.0564 = 0.068808 and the higher coefficients are zero.
    den[2] = 4e-16 * low * mid * highLower
        + 1.36e-17 * low * mid * highUpper
        + 4.738e-16 * low * mid * masterLower
        + 4.736e-16 * low * mid * masterUpper
        + 6e-17 * low * mid * presence
        + 2.012e-11 * low * mid
        + 1.36e-17 * low * highLower * highUpper
        + 7.38e-17 * low * highLower * masterLower
        + 7.36e-17 * low * highLower * masterUpper
        + 6e-17 * low * highLower * presence
        + 2.012e-11 * low * highLower
        + 1.56468e-17 * low * highUpper * masterLower
        + 1.564e-17 * low * highUpper * masterUpper
        + 2.04e-18 * low * highUpper * presence
        + 1.32328e-12 * low * highUpper
        + 2.368e-19 * low * masterLower * masterUpper
        + 6.207e-17 * low * masterLower * presence
        + 2.710274e-11 * low * masterLower
        + 6.204e-17 * low * masterUpper * presence
        + 2.708328e-11 * low * masterUpper
        + 5.64e-12 * low * presence
        + 1.2408e-07 * low
        + 2.72e-17 * mid * highLower * highUpper
        + 1.476e-16 * mid * highLower * masterLower
        + 1.472e-16 * mid * highLower * masterUpper
        + 1.2e-16 * mid * highLower * presence
        + 2.64e-12 * mid * highLower
        + 2.92468e-17 * mid * highUpper * masterLower
        + 2.924e-17 * mid * highUpper * masterUpper
        + 2.04e-18 * mid * highUpper * presence
        + 1.32328e-12 * mid * highUpper
        + 4.368e-19 * mid * masterLower * masterUpper
        + 1.2207e-16 * mid * masterLower * presence
        + 9.62274e-12 * mid * masterLower
        + 1.2204e-16 * mid * masterUpper * presence
        + 9.60328e-12 * mid * masterUpper
        + 5.64e-12 * mid * presence
        + 1.2408e-07 * mid
        + 2.0468e-18 * highLower * highUpper * masterLower
        + 2.04e-18 * highLower * highUpper * masterUpper
        + 2.04e-18 * highLower * highUpper * presence
        + 1.32328e-12 * highLower * highUpper
        + 3.68e-20 * highLower * masterLower * masterUpper
        + 2.07e-18 * highLower * masterLower * presence
        + 6.98274e-12 * highLower * masterLower
        + 2.04e-18 * highLower * masterUpper * presence
        + 6.96328e-12 * highLower * masterUpper
        + 5.64e-12 * highLower * presence
        + 1.2408e-07 * highLower
        + 6.8e-21 * highUpper * masterLower * masterUpper
        + 2.04e-18 * highUpper * masterLower * presence
        + 1.32328e-12 * highUpper * masterLower
        + 2.04e-18 * highUpper * masterUpper * presence
        + 1.32328e-12 * highUpper * masterUpper
        + 3e-20 * masterLower * masterUpper * presence
        + 1.946e-14 * masterLower * masterUpper
        + 5.64e-12 * masterLower * presence
        + 1.2408e-07 * masterLower
        + 5.64e-12 * masterUpper * presence
        + 1.2408e-07 * masterUpper;
    // The pairs are free of presence here: it needs two more legs beside it. Together, the
    // highUpper pairs make 8.43744e-17 * highUpper * den[0], and the three-leg products of
    // highUpper and presence make 3.8352e-21 * highUpper * presence * den[0]. With low, highUpper
    // and presence at 1e5 and the rest at zero, that leaves 8.43744e-07 + 3.8352e-06 =
    // 4.67904e-06.
    den[3] = 2.72e-25 * low * mid * highLower * highUpper
        + 1.476e-24 * low * mid * highLower * masterLower
        + 1.472e-24 * low * mid * highLower * masterUpper
        + 1.2e-24 * low * mid * highLower * presence
        + 2.64e-20 * low * mid * highLower
        + 3.12936e-25 * low * mid * highUpper * masterLower
        + 3.128e-25 * low * mid * highUpper * masterUpper
        + 4.08e-26 * low * mid * highUpper * presence
        + 1.36816e-20 * low * mid * highUpper
        + 4.736e-27 * low * mid * masterLower * masterUpper
        + 1.2414e-24 * low * mid * masterLower * presence
        + 9.66828e-20 * low * mid * masterLower
        + 1.2408e-24 * low * mid * masterUpper * presence
        + 9.64816e-20 * low * mid * masterUpper
        + 5.64e-20 * low * mid * presence
        + 1.2408e-15 * low * mid
        + 4.0936e-26 * low * highLower * highUpper * masterLower
        + 4.08e-26 * low * highLower * highUpper * masterUpper
        + 4.08e-26 * low * highLower * highUpper * presence
        + 1.36816e-20 * low * highLower * highUpper
        + 7.36e-28 * low * highLower * masterLower * masterUpper
        + 4.14e-26 * low * highLower * masterLower * presence
        + 7.02828e-20 * low * highLower * masterLower
        + 4.08e-26 * low * highLower * masterUpper * presence
        + 7.00816e-20 * low * highLower * masterUpper
        + 5.64e-20 * low * highLower * presence
        + 1.2408e-15 * low * highLower
        + 1.564e-28 * low * highUpper * masterLower * masterUpper
        + 4.08204e-26 * low * highUpper * masterLower * presence
        + 1.75300328e-20 * low * highUpper * masterLower
        + 4.08e-26 * low * highUpper * masterUpper * presence
        + 1.75168e-20 * low * highUpper * masterUpper
        + 3.8352e-21 * low * highUpper * presence
        + 8.43744e-17 * low * highUpper
        + 6.204e-28 * low * masterLower * masterUpper * presence
        + 2.708328e-22 * low * masterLower * masterUpper
        + 6.02916e-20 * low * masterLower * presence
        + 1.3264152e-15 * low * masterLower
        + 6.02352e-20 * low * masterUpper * presence
        + 1.3251744e-15 * low * masterUpper
        + 8.1872e-26 * mid * highLower * highUpper * masterLower
        + 8.16e-26 * mid * highLower * highUpper * masterUpper
        + 8.16e-26 * mid * highLower * highUpper * presence
        + 1.7952e-21 * mid * highLower * highUpper
        + 1.472e-27 * mid * highLower * masterLower * masterUpper
        + 8.28e-26 * mid * highLower * masterLower * presence
        + 1.8216e-21 * mid * highLower * masterLower
        + 8.16e-26 * mid * highLower * masterUpper * presence
        + 1.7952e-21 * mid * highLower * masterUpper
        + 2.924e-28 * mid * highUpper * masterLower * masterUpper
        + 8.16204e-26 * mid * highUpper * masterLower * presence
        + 5.6436328e-21 * mid * highUpper * masterLower
        + 8.16e-26 * mid * highUpper * masterUpper * presence
        + 5.6304e-21 * mid * highUpper * masterUpper
        + 3.8352e-21 * mid * highUpper * presence
        + 8.43744e-17 * mid * highUpper
        + 1.2204e-27 * mid * masterLower * masterUpper * presence
        + 9.60328e-23 * mid * masterLower * masterUpper
        + 3.8916e-21 * mid * masterLower * presence
        + 8.56152e-17 * mid * masterLower
        + 3.8352e-21 * mid * masterUpper * presence
        + 8.43744e-17 * mid * masterUpper
        + 2.04e-29 * highLower * highUpper * masterLower * masterUpper
        + 2.04e-29 * highLower * highUpper * masterLower * presence
        + 3.8484328e-21 * highLower * highUpper * masterLower
        + 3.8352e-21 * highLower * highUpper * masterUpper
        + 3.8352e-21 * highLower * highUpper * presence
        + 8.43744e-17 * highLower * highUpper
        + 2.04e-29 * highLower * masterLower * masterUpper * presence
        + 6.96328e-23 * highLower * masterLower * masterUpper
        + 3.8916e-21 * highLower * masterLower * presence
        + 8.56152e-17 * highLower * masterLower
        + 3.8352e-21 * highLower * masterUpper * presence
        + 8.43744e-17 * highLower * masterUpper
        + 2.04e-29 * highUpper * masterLower * masterUpper * presence
        + 1.32328e-23 * highUpper * masterLower * masterUpper
        + 3.8352e-21 * highUpper * masterLower * presence
        + 8.43744e-17 * highUpper * masterLower
        + 3.8352e-21 * highUpper * masterUpper * presence
        + 8.43744e-17 * highUpper * masterUpper
        + 5.64e-23 * masterLower * masterUpper * presence
        + 1.2408e-18 * masterLower * masterUpper;
    // Here too each product holds low or masterLower, so both at zero end the denominator at the
    // third power, whatever presence is. presence now needs three other legs. With low, mid,
    // highUpper and presence at 1e5 and the rest at zero, two terms are left, 8.43744e-10 and
    // 3.8352e-09, in all 4.67904e-09; den[5] is then zero because masterLower is.
    den[4] = 8.1872e-34 * low * mid * highLower * highUpper * masterLower
        + 8.16e-34 * low * mid * highLower * highUpper * masterUpper
        + 8.16e-34 * low * mid * highLower * highUpper * presence
        + 1.7952e-29 * low * mid * highLower * highUpper
        + 1.472e-35 * low * mid * highLower * masterLower * masterUpper
        + 8.28e-34 * low * mid * highLower * masterLower * presence
        + 1.8216e-29 * low * mid * highLower * masterLower
        + 8.16e-34 * low * mid * highLower * masterUpper * presence
        + 1.7952e-29 * low * mid * highLower * masterUpper
        + 3.128e-36 * low * mid * highUpper * masterLower * masterUpper
        + 8.16408e-34 * low * mid * highUpper * masterLower * presence
        + 5.6440816e-29 * low * mid * highUpper * masterLower
        + 8.16e-34 * low * mid * highUpper * masterUpper * presence
        + 5.6304e-29 * low * mid * highUpper * masterUpper
        + 3.8352e-29 * low * mid * highUpper * presence
        + 8.43744e-25 * low * mid * highUpper
        + 1.2408e-35 * low * mid * masterLower * masterUpper * presence
        + 9.64816e-31 * low * mid * masterLower * masterUpper
        + 3.8916e-29 * low * mid * masterLower * presence
        + 8.56152e-25 * low * mid * masterLower
        + 3.8352e-29 * low * mid * masterUpper * presence
        + 8.43744e-25 * low * mid * masterUpper
        + 4.08e-37 * low * highLower * highUpper * masterLower * masterUpper
        + 4.08e-37 * low * highLower * highUpper * masterLower * presence
        + 3.8488816e-29 * low * highLower * highUpper * masterLower
        + 3.8352e-29 * low * highLower * highUpper * masterUpper
        + 3.8352e-29 * low * highLower * highUpper * presence
        + 8.43744e-25 * low * highLower * highUpper
        + 4.08e-37 * low * highLower * masterLower * masterUpper * presence
        + 7.00816e-31 * low * highLower * masterLower * masterUpper
        + 3.8916e-29 * low * highLower * masterLower * presence
        + 8.56152e-25 * low * highLower * masterLower
        + 3.8352e-29 * low * highLower * masterUpper * presence
        + 8.43744e-25 * low * highLower * masterUpper
        + 4.08e-37 * low * highUpper * masterLower * masterUpper * presence
        + 1.75168e-31 * low * highUpper * masterLower * masterUpper
        + 3.8390352e-29 * low * highUpper * masterLower * presence
        + 8.44587744e-25 * low * highUpper * masterLower
        + 3.8352e-29 * low * highUpper * masterUpper * presence
        + 8.43744e-25 * low * highUpper * masterUpper
        + 6.02352e-31 * low * masterLower * masterUpper * presence
        + 1.3251744e-26 * low * masterLower * masterUpper
        + 8.16e-37 * mid * highLower * highUpper * masterLower * masterUpper
        + 8.16e-37 * mid * highLower * highUpper * masterLower * presence
        + 1.7952e-32 * mid * highLower * highUpper * masterLower
        + 8.16e-37 * mid * highLower * masterLower * masterUpper * presence
        + 1.7952e-32 * mid * highLower * masterLower * masterUpper
        + 8.16e-37 * mid * highUpper * masterLower * masterUpper * presence
        + 5.6304e-32 * mid * highUpper * masterLower * masterUpper
        + 3.8352e-32 * mid * highUpper * masterLower * presence
        + 8.43744e-28 * mid * highUpper * masterLower
        + 3.8352e-32 * mid * masterLower * masterUpper * presence
        + 8.43744e-28 * mid * masterLower * masterUpper
        + 3.8352e-32 * highLower * highUpper * masterLower * masterUpper
        + 3.8352e-32 * highLower * highUpper * masterLower * presence
        + 8.43744e-28 * highLower * highUpper * masterLower
        + 3.8352e-32 * highLower * masterLower * masterUpper * presence
        + 8.43744e-28 * highLower * masterLower * masterUpper
        + 3.8352e-32 * highUpper * masterLower * masterUpper * presence
        + 8.43744e-28 * highUpper * masterLower * masterUpper;
    // Again 1e-08 * low times the terms of den[4] without low, those with presence included:
    // 3.8352e-32 there is 3.8352e-40 here. No product takes all seven legs, six being the most.
    // low and masterLower are in each one, and so is at least one of highUpper and masterUpper;
    // with both of these at zero the coefficient vanishes even when presence is up. With each leg
    // at 1e5, a six-leg product brings 8.16e-45 to 8.16e-15.
    den[5] = 8.16e-45 * low * mid * highLower * highUpper * masterLower * masterUpper
        + 8.16e-45 * low * mid * highLower * highUpper * masterLower * presence
        + 1.7952e-40 * low * mid * highLower * highUpper * masterLower
        + 8.16e-45 * low * mid * highLower * masterLower * masterUpper * presence
        + 1.7952e-40 * low * mid * highLower * masterLower * masterUpper
        + 8.16e-45 * low * mid * highUpper * masterLower * masterUpper * presence
        + 5.6304e-40 * low * mid * highUpper * masterLower * masterUpper
        + 3.8352e-40 * low * mid * highUpper * masterLower * presence
        + 8.43744e-36 * low * mid * highUpper * masterLower
        + 3.8352e-40 * low * mid * masterLower * masterUpper * presence
        + 8.43744e-36 * low * mid * masterLower * masterUpper
        + 3.8352e-40 * low * highLower * highUpper * masterLower * masterUpper
        + 3.8352e-40 * low * highLower * highUpper * masterLower * presence
        + 8.43744e-36 * low * highLower * highUpper * masterLower
        + 3.8352e-40 * low * highLower * masterLower * masterUpper * presence
        + 8.43744e-36 * low * highLower * masterLower * masterUpper
        + 3.8352e-40 * low * highUpper * masterLower * masterUpper * presence
        + 8.43744e-36 * low * highUpper * masterLower * masterUpper;
    // Neither the legs nor presence can pass anything at zero frequency.
    num[0] = 0.0;
    // Neither presence nor highUpper is in this coefficient or in den[0], so the gain at the
    // lowest frequencies, num[1] / den[0] * s, doesn't move with them. With each leg at 1e5 the
    // terms are 206.8, 406.8 and 6.8, in all 620.4, and over 5e5 the slope is 0.0012408.
    num[1] = 2.068e-08 * low * masterLower
        + 4.068e-08 * mid * masterLower
        + 6.8e-10 * highLower * masterLower;
    // The presence terms together are 3e-09 * presence * num[1]: for low, 3e-09 * 2.068e-08 =
    // 6.204e-17. den[1] contains the same multiple of den[0], so numerator and denominator have to
    // change together if that constant does, or presence would start to act at an order where it
    // now cancels.
    num[2] = 4.136e-16 * low * mid * masterLower
        + 1.36e-17 * low * highLower * masterLower
        + 1.36e-17 * low * highUpper * masterLower
        + 6.204e-17 * low * masterLower * presence
        + 2.64328e-12 * low * masterLower
        + 2.72e-17 * mid * highLower * masterLower
        + 2.72e-17 * mid * highUpper * masterLower
        + 1.2204e-16 * mid * masterLower * presence
        + 3.96328e-12 * mid * masterLower
        + 2.04e-18 * highLower * masterLower * presence
        + 1.32328e-12 * highLower * masterLower;
    // The factor 3e-09 doesn't carry over to all presence terms: applied to 2.64328e-12 * low *
    // masterLower of num[2] it would give 7.92984e-21, but the term holds 3.8352e-21, the same
    // weight mid and highLower have. presence therefore can't be pulled out as one common factor.
    // As in the other function, highLower outweighs highUpper beside low, 1.36816e-20 against
    // 8.976e-22.
    num[3] = 2.72e-25 * low * mid * highLower * masterLower
        + 2.72e-25 * low * mid * highUpper * masterLower
        + 1.2408e-24 * low * mid * masterLower * presence
        + 4.00816e-20 * low * mid * masterLower
        + 4.08e-26 * low * highLower * masterLower * presence
        + 1.36816e-20 * low * highLower * masterLower
        + 4.08e-26 * low * highUpper * masterLower * presence
        + 8.976e-22 * low * highUpper * masterLower
        + 3.8352e-21 * low * masterLower * presence
        + 8.43744e-17 * low * masterLower
        + 8.16e-26 * mid * highLower * masterLower * presence
        + 1.7952e-21 * mid * highLower * masterLower
        + 8.16e-26 * mid * highUpper * masterLower * presence
        + 1.7952e-21 * mid * highUpper * masterLower
        + 3.8352e-21 * mid * masterLower * presence
        + 8.43744e-17 * mid * masterLower
        + 3.8352e-21 * highLower * masterLower * presence
        + 8.43744e-17 * highLower * masterLower;
    // Each term is one of num[3] without low, times 1e-08 * low, so low at zero clears this
    // coefficient with or without presence. With all legs at 1e5 the sum is about 2.927e-08, of
    // which the presence terms supply about 2.399e-08; at presence zero only the other 5.278e-09
    // are left.
    num[4] = 8.16e-34 * low * mid * highLower * masterLower * presence
        + 1.7952e-29 * low * mid * highLower * masterLower
        + 8.16e-34 * low * mid * highUpper * masterLower * presence
        + 1.7952e-29 * low * mid * highUpper * masterLower
        + 3.8352e-29 * low * mid * masterLower * presence
        + 8.43744e-25 * low * mid * masterLower
        + 3.8352e-29 * low * highLower * masterLower * presence
        + 8.43744e-25 * low * highLower * masterLower;
    // Presence doesn't raise the numerator's order, so the gain still falls towards zero at high
    // frequencies when den[5] is above zero. The bound num[k] <= den[k] holds here as well: the
    // low * mid * masterLower * presence term has 3.8352e-29 in num[4] and 3.8916e-29 in den[4].
    num[5] = 0.0;
}
} // namespace CircuitForms
