// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#include "modules/amps/nnt/NNTCircuitForms.h"

namespace CircuitForms
{
// Fills two third-order polynomials in s, index k belonging to the k-th power: den is the
// denominator and num the numerator of one transfer function. Both arrays need room for four
// values; all four are overwritten and none is read. The two share one scale, so only ratios
// between coefficients carry meaning, and rescaling den without num changes the gain. With legs at
// or above zero and masterLower within 0 to 1000000, no coefficient goes negative and den[0] stays
// at or above 1.034e17, which makes it a usable divisor; den[3] can be zero.
void nntTSMaster (const NNTTSMasterLegs& legs, double* den, double* num)
{
    // The legs are read once into local doubles before anything is written, so the sums work in
    // double precision and cannot be disturbed by the writes to den and num. Apart from
    // masterLower, a leg enters a product at most once, so a coefficient is linear in it while the
    // others are held.
    const double low = legs.low;
    // midLower and midUpper are not interchangeable. den[0] sees only their sum, but in num[1]
    // midLower has the lone factor 4608.538 and midUpper 2333.738, so swapping them would leave
    // den[0] as it was and still change the response.
    const double midLower = legs.midLower;
    const double midUpper = legs.midUpper;
    const double highLower = legs.highLower;
    // highUpper has no part in den[0] or num[1]; it first acts in den[1] and num[2]. In the
    // numerator it appears only in products with low, midLower or midUpper, so with low, midLower,
    // midUpper and highLower all at zero the numerator is zero whatever highUpper is.
    const double highUpper = legs.highUpper;
    // Only the lower master leg is passed in; the upper one is contained in the constants as
    // 1000000 - masterLower. That is where the negative squares come from: -masterLower *
    // masterLower + 1000000 * masterLower + 2.2e12 equals (1000000 - masterLower) * (masterLower +
    // 2200000) + 2200000 * masterLower. The expression is 2.2e12 at both ends of the range and
    // 2.45e12 at 500000. Values above 1000000 would make the upper leg negative.
    const double masterLower = legs.masterLower;
    // Write M for masterLower + 2200000 and P for the master expression -masterLower * masterLower
    // + 1000000 * masterLower + 2.2e12. The sum is then (midLower + midUpper + 47000) * ((low +
    // highLower) * M + P) + 47000 * (midLower + midUpper) * M. With the other legs at zero it is
    // 47000 * P: 1.034e17 for masterLower 0 or 1000000, and 1.1515e17 for 500000. The constant
    // term keeps the result above zero when the legs are all zero.
    den[0] = low * midLower * masterLower
        + 2200000.0 * low * midLower
        + low * midUpper * masterLower
        + 2200000.0 * low * midUpper
        + 47000.0 * low * masterLower
        + 103400000000.0 * low
        + midLower * highLower * masterLower
        + 2200000.0 * midLower * highLower
        + -1.0 * midLower * masterLower * masterLower
        + 1047000.0 * midLower * masterLower
        + 2303400000000.0 * midLower
        + midUpper * highLower * masterLower
        + 2200000.0 * midUpper * highLower
        + -1.0 * midUpper * masterLower * masterLower
        + 1047000.0 * midUpper * masterLower
        + 2303400000000.0 * midUpper
        + 47000.0 * highLower * masterLower
        + 103400000000.0 * highLower
        + -47000.0 * masterLower * masterLower
        + 47000000000.0 * masterLower
        + 1.034e+17;
    // The terms with highUpper add up to 5.7e-10 * highUpper * den[0], a quick check on a
    // regenerated form. With highUpper at 100000 and the rest at zero they give 5.8938e12, which
    // on top of the constant 2.138312e14 makes 2.19725e14. With every leg at zero, den[1] over
    // den[0] is 0.002068, so the denominator is still first order there. Negative squares of
    // masterLower are matched by a linear term at least 1000000 times as large, which keeps the
    // sum from dropping below zero inside the range.
    den[1] = 2.2e-08 * low * midLower * midUpper * masterLower
        + 0.0484 * low * midLower * midUpper
        + 2.2e-08 * low * midLower * highLower * masterLower
        + 0.0484 * low * midLower * highLower
        + 5.7e-10 * low * midLower * highUpper * masterLower
        + 0.001254 * low * midLower * highUpper
        + -2.257e-08 * low * midLower * masterLower * masterLower
        + 0.025672 * low * midLower * masterLower
        + 56478.4 * low * midLower
        + 2.2e-08 * low * midUpper * highLower * masterLower
        + 0.0484 * low * midUpper * highLower
        + 5.7e-10 * low * midUpper * highUpper * masterLower
        + 0.001254 * low * midUpper * highUpper
        + -2.257e-08 * low * midUpper * masterLower * masterLower
        + 0.024638 * low * midUpper * masterLower
        + 54203.6 * low * midUpper
        + 0.001034 * low * highLower * masterLower
        + 2274.8 * low * highLower
        + 2.679e-05 * low * highUpper * masterLower
        + 58.938 * low * highUpper
        + -0.00106079 * low * masterLower * masterLower
        + 1157.986 * low * masterLower
        + 2547569200.0 * low
        + 2.2e-08 * midLower * midUpper * highLower * masterLower
        + 0.0484 * midLower * midUpper * highLower
        + -2.2e-08 * midLower * midUpper * masterLower * masterLower
        + 0.023034 * midLower * midUpper * masterLower
        + 50674.8 * midLower * midUpper
        + 5.7e-10 * midLower * highLower * highUpper * masterLower
        + 0.001254 * midLower * highLower * highUpper
        + -5.7e-10 * midLower * highLower * masterLower * masterLower
        + 0.004706 * midLower * highLower * masterLower
        + 10353.2 * midLower * highLower
        + -5.7e-10 * midLower * highUpper * masterLower * masterLower
        + 0.00059679 * midLower * highUpper * masterLower
        + 1312.938 * midLower * highUpper
        + -0.00416279 * midLower * masterLower * masterLower
        + 4259.986 * midLower * masterLower
        + 9371969200.0 * midLower
        + 5.7e-10 * midUpper * highLower * highUpper * masterLower
        + 0.001254 * midUpper * highLower * highUpper
        + -5.7e-10 * midUpper * highLower * masterLower * masterLower
        + 0.003672 * midUpper * highLower * masterLower
        + 8078.4 * midUpper * highLower
        + -5.7e-10 * midUpper * highUpper * masterLower * masterLower
        + 0.00059679 * midUpper * highUpper * masterLower
        + 1312.938 * midUpper * highUpper
        + -0.00312879 * midUpper * masterLower * masterLower
        + 3225.986 * midUpper * masterLower
        + 7097169200.0 * midUpper
        + 2.679e-05 * highLower * highUpper * masterLower
        + 58.938 * highLower * highUpper
        + -2.679e-05 * highLower * masterLower * masterLower
        + 123.986 * highLower * masterLower
        + 272769200.0 * highLower
        + -2.679e-05 * highUpper * masterLower * masterLower
        + 26.79 * highUpper * masterLower
        + 58938000.0 * highUpper
        + -97.196 * masterLower * masterLower
        + 97196000.0 * masterLower
        + 213831200000000.0;
    // There is no constant here and no term in masterLower alone, so the coefficient is zero when
    // the other five legs are zero. A single leg is enough to lift it: at masterLower 0, low or
    // midUpper counts 2474026.984 per unit, while midLower, highLower or highUpper counts
    // 121883.784. For low at 100000 that gives 2.474026984e11. The lone highUpper factor is
    // 5.7e-10 times the constant of den[1], the same pattern that ties den[1] to den[0].
    den[2] = 4.84e-16 * low * midLower * midUpper * highLower * masterLower
        + 1.0648e-09 * low * midLower * midUpper * highLower
        + 1.254e-17 * low * midLower * midUpper * highUpper * masterLower
        + 2.7588e-11 * low * midLower * midUpper * highUpper
        + -4.9654e-16 * low * midLower * midUpper * masterLower * masterLower
        + 5.19288e-10 * low * midLower * midUpper * masterLower
        + 0.0011424336 * low * midLower * midUpper
        + 1.254e-17 * low * midLower * highLower * highUpper * masterLower
        + 2.7588e-11 * low * midLower * highLower * highUpper
        + -1.254e-17 * low * midLower * highLower * masterLower * masterLower
        + 5.8036e-11 * low * midLower * highLower * masterLower
        + 0.0001276792 * low * midLower * highLower
        + -1.254e-17 * low * midLower * highUpper * masterLower * masterLower
        + 1.430814e-11 * low * midLower * highUpper * masterLower
        + 3.1477908e-05 * low * midLower * highUpper
        + -4.726414e-11 * low * midLower * masterLower * masterLower
        + 4.8333296e-05 * low * midLower * masterLower
        + 106.3332512 * low * midLower
        + 1.254e-17 * low * midUpper * highLower * highUpper * masterLower
        + 2.7588e-11 * low * midUpper * highLower * highUpper
        + -1.254e-17 * low * midUpper * highLower * masterLower * masterLower
        + 3.5288e-11 * low * midUpper * highLower * masterLower
        + 7.76336e-05 * low * midUpper * highLower
        + -1.254e-17 * low * midUpper * highUpper * masterLower * masterLower
        + 1.371876e-11 * low * midUpper * highUpper * masterLower
        + 3.0181272e-05 * low * midUpper * highUpper
        + -2.392676e-11 * low * midUpper * masterLower * masterLower
        + 2.392676e-05 * low * midUpper * masterLower
        + 52.638872 * low * midUpper
        + 5.8938e-13 * low * highLower * highUpper * masterLower
        + 1.296636e-06 * low * highLower * highUpper
        + -5.8938e-13 * low * highLower * masterLower * masterLower
        + 1.658536e-06 * low * highLower * masterLower
        + 3.6487792 * low * highLower
        + -5.8938e-13 * low * highUpper * masterLower * masterLower
        + 6.4478172e-07 * low * highUpper * masterLower
        + 1.418519784 * low * highUpper
        + -1.12455772e-06 * low * masterLower * masterLower
        + 1.12455772 * low * masterLower
        + 2474026.984 * low
        + 1.254e-17 * midLower * midUpper * highLower * highUpper * masterLower
        + 2.7588e-11 * midLower * midUpper * highLower * highUpper
        + -1.254e-17 * midLower * midUpper * highLower * masterLower * masterLower
        + 5.8036e-11 * midLower * midUpper * highLower * masterLower
        + 0.0001276792 * midLower * midUpper * highLower
        + -1.254e-17 * midLower * midUpper * highUpper * masterLower * masterLower
        + 1.312938e-11 * midLower * midUpper * highUpper * masterLower
        + 2.8884636e-05 * midLower * midUpper * highUpper
        + -4.608538e-11 * midLower * midUpper * masterLower * masterLower
        + 4.7154536e-05 * midLower * midUpper * masterLower
        + 103.7399792 * midLower * midUpper
        + 2.35752e-12 * midLower * highLower * highUpper * masterLower
        + 5.186544e-06 * midLower * highLower * highUpper
        + -2.35752e-12 * midLower * highLower * masterLower * masterLower
        + 2.35752e-06 * midLower * highLower * masterLower
        + 5.186544 * midLower * highLower
        + -2.35752e-12 * midLower * highUpper * masterLower * masterLower
        + 2.41292172e-06 * midLower * highUpper * masterLower
        + 5.308427784 * midLower * highUpper
        + -5.540172e-08 * midLower * masterLower * masterLower
        + 0.05540172 * midLower * masterLower
        + 121883.784 * midLower
        + 1.76814e-12 * midUpper * highLower * highUpper * masterLower
        + 3.889908e-06 * midUpper * highLower * highUpper
        + -1.76814e-12 * midUpper * highLower * masterLower * masterLower
        + 2.837296e-06 * midUpper * highLower * masterLower
        + 6.2420512 * midUpper * highLower
        + -1.76814e-12 * midUpper * highUpper * masterLower * masterLower
        + 1.82354172e-06 * midUpper * highUpper * masterLower
        + 4.011791784 * midUpper * highUpper
        + -1.12455772e-06 * midUpper * masterLower * masterLower
        + 1.12455772 * midUpper * masterLower
        + 2474026.984 * midUpper
        + 5.540172e-08 * highLower * highUpper * masterLower
        + 0.121883784 * highLower * highUpper
        + -5.540172e-08 * highLower * masterLower * masterLower
        + 0.05540172 * highLower * masterLower
        + 121883.784 * highLower
        + -5.540172e-08 * highUpper * masterLower * masterLower
        + 0.05540172 * highUpper * masterLower
        + 121883.784 * highUpper;
    // Each product holds low or midUpper, together with at least one of midLower, highLower and
    // highUpper. The coefficient therefore vanishes when low and midUpper are both zero, or when
    // the other three are, and the denominator falls to second order or less. Code that divides by
    // the highest coefficient has to allow for that. With low at 100000, midLower at 10000 and the
    // rest at zero, the only surviving term gives 0.001340721624 * 1e9 = 1340721.624.
    den[3] = 2.7588e-25 * low * midLower * midUpper * highLower * highUpper * masterLower
        + 6.06936e-19 * low * midLower * midUpper * highLower * highUpper
        + -2.7588e-25 * low * midLower * midUpper * highLower * masterLower * masterLower
        + 2.7588e-19 * low * midLower * midUpper * highLower * masterLower
        + 6.06936e-13 * low * midLower * midUpper * highLower
        + -2.7588e-25 * low * midLower * midUpper * highUpper * masterLower * masterLower
        + 2.8884636e-19 * low * midLower * midUpper * highUpper * masterLower
        + 6.35461992e-13 * low * midLower * midUpper * highUpper
        + -1.296636e-20 * low * midLower * midUpper * masterLower * masterLower
        + 1.296636e-14 * low * midLower * midUpper * masterLower
        + 2.8525992e-08 * low * midLower * midUpper
        + 2.593272e-20 * low * midLower * highLower * highUpper * masterLower
        + 5.7051984e-14 * low * midLower * highLower * highUpper
        + -2.593272e-20 * low * midLower * highLower * masterLower * masterLower
        + 2.593272e-14 * low * midLower * highLower * masterLower
        + 5.7051984e-08 * low * midLower * highLower
        + -2.593272e-20 * low * midLower * highUpper * masterLower * masterLower
        + 2.654213892e-14 * low * midLower * highUpper * masterLower
        + 5.8392705624e-08 * low * midLower * highUpper
        + -6.0941892e-16 * low * midLower * masterLower * masterLower
        + 6.0941892e-10 * low * midLower * masterLower
        + 0.001340721624 * low * midLower
        + 1.296636e-20 * low * midUpper * highLower * highUpper * masterLower
        + 2.8525992e-14 * low * midUpper * highLower * highUpper
        + -1.296636e-20 * low * midUpper * highLower * masterLower * masterLower
        + 1.296636e-14 * low * midUpper * highLower * masterLower
        + 2.8525992e-08 * low * midUpper * highLower
        + -1.296636e-20 * low * midUpper * highUpper * masterLower * masterLower
        + 1.296636e-14 * low * midUpper * highUpper * masterLower
        + 2.8525992e-08 * low * midUpper * highUpper
        + 6.0941892e-16 * low * highLower * highUpper * masterLower
        + 1.340721624e-09 * low * highLower * highUpper
        + -6.0941892e-16 * low * highLower * masterLower * masterLower
        + 6.0941892e-10 * low * highLower * masterLower
        + 0.001340721624 * low * highLower
        + -6.0941892e-16 * low * highUpper * masterLower * masterLower
        + 6.0941892e-10 * low * highUpper * masterLower
        + 0.001340721624 * low * highUpper
        + 2.593272e-20 * midLower * midUpper * highLower * highUpper * masterLower
        + 5.7051984e-14 * midLower * midUpper * highLower * highUpper
        + -2.593272e-20 * midLower * midUpper * highLower * masterLower * masterLower
        + 2.593272e-14 * midLower * midUpper * highLower * masterLower
        + 5.7051984e-08 * midLower * midUpper * highLower
        + -2.593272e-20 * midLower * midUpper * highUpper * masterLower * masterLower
        + 2.654213892e-14 * midLower * midUpper * highUpper * masterLower
        + 5.8392705624e-08 * midLower * midUpper * highUpper
        + -6.0941892e-16 * midLower * midUpper * masterLower * masterLower
        + 6.0941892e-10 * midLower * midUpper * masterLower
        + 0.001340721624 * midLower * midUpper
        + 6.0941892e-16 * midUpper * highLower * highUpper * masterLower
        + 1.340721624e-09 * midUpper * highLower * highUpper
        + -6.0941892e-16 * midUpper * highLower * masterLower * masterLower
        + 6.0941892e-10 * midUpper * highLower * masterLower
        + 0.001340721624 * midUpper * highLower
        + -6.0941892e-16 * midUpper * highUpper * masterLower * masterLower
        + 6.0941892e-10 * midUpper * highUpper * masterLower
        + 0.001340721624 * midUpper * highUpper;
    // A zero constant term means no gain at DC for any setting of the legs. It is stored
    // explicitly because the caller's array is not assumed to be cleared.
    num[0] = 0.0;
    // All numerator terms, here and in the two coefficients below, carry masterLower exactly once,
    // so masterLower at zero silences the output completely while the denominator stays valid. The
    // sum equals masterLower times (0.049654 * low + 0.001254 * highLower) * (midLower + midUpper
    // + 47000) + 47000 * (0.098054 * midLower + 0.049654 * midUpper). For midLower at 10000 and
    // masterLower at 500000, with the rest at zero, it is 4608.538 * 5e9 = 2.304269e13.
    num[1] = 0.049654 * low * midLower * masterLower
        + 0.049654 * low * midUpper * masterLower
        + 2333.738 * low * masterLower
        + 0.001254 * midLower * highLower * masterLower
        + 4608.538 * midLower * masterLower
        + 0.001254 * midUpper * highLower * masterLower
        + 2333.738 * midUpper * masterLower
        + 58.938 * highLower * masterLower;
    // The four terms with a single leg share the factor 0.121883784, so they act on the plain sum
    // low + midLower + midUpper + highLower. highUpper has no such term. For low at 100000 and
    // masterLower at 1000000, the rest at zero, the result is 0.121883784 * 1e11 = 1.21883784e10,
    // and num[3] is zero at that setting because low has no partner.
    num[2] = 1.092388e-09 * low * midLower * midUpper * masterLower
        + 2.7588e-11 * low * midLower * highLower * masterLower
        + 2.7588e-11 * low * midLower * highUpper * masterLower
        + 5.3935508e-05 * low * midLower * masterLower
        + 2.7588e-11 * low * midUpper * highLower * masterLower
        + 2.7588e-11 * low * midUpper * highUpper * masterLower
        + 2.593272e-06 * low * midUpper * masterLower
        + 1.296636e-06 * low * highLower * masterLower
        + 1.296636e-06 * low * highUpper * masterLower
        + 0.121883784 * low * masterLower
        + 2.7588e-11 * midLower * midUpper * highLower * masterLower
        + 5.1342236e-05 * midLower * midUpper * masterLower
        + 5.186544e-06 * midLower * highLower * masterLower
        + 2.593272e-06 * midLower * highUpper * masterLower
        + 0.121883784 * midLower * masterLower
        + 3.889908e-06 * midUpper * highLower * masterLower
        + 1.296636e-06 * midUpper * highUpper * masterLower
        + 0.121883784 * midUpper * masterLower
        + 0.121883784 * highLower * masterLower;
    // Each term needs low or midUpper and also midLower or highLower, a stricter condition than
    // den[3] has, since highUpper alone is no partner here. With highUpper at zero the products
    // match those of den[3] one for one, and num[3] over den[3], where den[3] is not zero, is
    // 2200000 * masterLower / P, P being the master expression described at den[0]. That ratio is
    // 1 at masterLower 1000000 and about 0.449 at 500000.
    num[3] = 6.06936e-19 * low * midLower * midUpper * highLower * masterLower
        + 6.06936e-19 * low * midLower * midUpper * highUpper * masterLower
        + 2.8525992e-14 * low * midLower * midUpper * masterLower
        + 5.7051984e-14 * low * midLower * highLower * masterLower
        + 2.8525992e-14 * low * midLower * highUpper * masterLower
        + 1.340721624e-09 * low * midLower * masterLower
        + 2.8525992e-14 * low * midUpper * highLower * masterLower
        + 1.340721624e-09 * low * highLower * masterLower
        + 5.7051984e-14 * midLower * midUpper * highLower * masterLower
        + 2.8525992e-14 * midLower * midUpper * highUpper * masterLower
        + 1.340721624e-09 * midLower * midUpper * masterLower
        + 1.340721624e-09 * midUpper * highLower * masterLower;
}

// Same outputs, index order and leg ranges as nntTSMaster, for a network without the fixed 47000
// beside the middle legs. As a result low and midUpper enter all coefficients with equal factors
// and are never multiplied together: only their sum matters, and exchanging their values changes
// nothing. A regenerated form that breaks this symmetry describes a different network. The scale
// also differs, with den[0] starting at 2.2e12 instead of 1.034e17, so coefficients must not be
// mixed between the two functions.
void nntBTSMaster (const NNTBTSMasterLegs& legs, double* den, double* num)
{
    const double low = legs.low;
    const double midLower = legs.midLower;
    const double midUpper = legs.midUpper;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    // As in nntTSMaster, the range is 0 to 1000000 and the upper leg is implied; the same master
    // expression gives the squares below, and it adds nothing to the constant at either end.
    const double masterLower = legs.masterLower;
    // The sum is (low + midLower + midUpper + highLower) * (masterLower + 2200000) plus the master
    // expression. These four legs simply add, so moving resistance from one to another leaves
    // den[0] unchanged. With low at 100000 and the rest at zero it is 2.2e11 + 2.2e12 = 2.42e12.
    // Legs that are all zero leave 2.2e12, so a division by den[0] stays defined.
    den[0] = low * masterLower
        + 2200000.0 * low
        + midLower * masterLower
        + 2200000.0 * midLower
        + midUpper * masterLower
        + 2200000.0 * midUpper
        + highLower * masterLower
        + 2200000.0 * highLower
        + -1.0 * masterLower * masterLower
        + 1000000.0 * masterLower
        + 2200000000000.0;
    // The highUpper terms are again 5.7e-10 * highUpper * den[0]; the lone factor 1254.0 is
    // 5.7e-10 * 2.2e12. The constant 3194400000.0 is 0.001452 times the one in den[0], which fixes
    // the first-order term when the legs are all zero. With low at 100000 and masterLower at 0 the
    // coefficient is 5.28484e9 + 3.1944e9 = 8.47924e9.
    den[1] = 2.2e-08 * low * midLower * masterLower
        + 0.0484 * low * midLower
        + 2.2e-08 * low * highLower * masterLower
        + 0.0484 * low * highLower
        + 5.7e-10 * low * highUpper * masterLower
        + 0.001254 * low * highUpper
        + -2.257e-08 * low * masterLower * masterLower
        + 0.024022 * low * masterLower
        + 52848.4 * low
        + 2.2e-08 * midLower * midUpper * masterLower
        + 0.0484 * midLower * midUpper
        + 4.4e-08 * midLower * highLower * masterLower
        + 0.0968 * midLower * highLower
        + 5.7e-10 * midLower * highUpper * masterLower
        + 0.001254 * midLower * highUpper
        + -4.457e-08 * midLower * masterLower * masterLower
        + 0.046022 * midLower * masterLower
        + 101248.4 * midLower
        + 2.2e-08 * midUpper * highLower * masterLower
        + 0.0484 * midUpper * highLower
        + 5.7e-10 * midUpper * highUpper * masterLower
        + 0.001254 * midUpper * highUpper
        + -2.257e-08 * midUpper * masterLower * masterLower
        + 0.024022 * midUpper * masterLower
        + 52848.4 * midUpper
        + 5.7e-10 * highLower * highUpper * masterLower
        + 0.001254 * highLower * highUpper
        + -5.7e-10 * highLower * masterLower * masterLower
        + 0.002022 * highLower * masterLower
        + 4448.4 * highLower
        + -5.7e-10 * highUpper * masterLower * masterLower
        + 0.00057 * highUpper * masterLower
        + 1254.0 * highUpper
        + -0.001452 * masterLower * masterLower
        + 1452.0 * masterLower
        + 3194400000.0;
    // No constant remains, so the legs other than masterLower must supply the value. At
    // masterLower 0 the lone factor is 36.959208 for low and for midUpper, and 1.820808 for
    // midLower, highLower and highUpper. With low at 100000 and nothing else this gives 3695920.8,
    // while den[3] is still zero.
    den[2] = 4.84e-16 * low * midLower * highLower * masterLower
        + 1.0648e-09 * low * midLower * highLower
        + 1.254e-17 * low * midLower * highUpper * masterLower
        + 2.7588e-11 * low * midLower * highUpper
        + -4.9654e-16 * low * midLower * masterLower * masterLower
        + 5.12512e-10 * low * midLower * masterLower
        + 0.0011275264 * low * midLower
        + 1.254e-17 * low * highLower * highUpper * masterLower
        + 2.7588e-11 * low * highLower * highUpper
        + -1.254e-17 * low * highLower * masterLower * masterLower
        + 2.8512e-11 * low * highLower * masterLower
        + 6.27264e-05 * low * highLower
        + -1.254e-17 * low * highUpper * masterLower * masterLower
        + 1.336764e-11 * low * highUpper * masterLower
        + 2.9408808e-05 * low * highUpper
        + -1.679964e-11 * low * masterLower * masterLower
        + 1.679964e-05 * low * masterLower
        + 36.959208 * low
        + 4.84e-16 * midLower * midUpper * highLower * masterLower
        + 1.0648e-09 * midLower * midUpper * highLower
        + 1.254e-17 * midLower * midUpper * highUpper * masterLower
        + 2.7588e-11 * midLower * midUpper * highUpper
        + -4.9654e-16 * midLower * midUpper * masterLower * masterLower
        + 5.12512e-10 * midLower * midUpper * masterLower
        + 0.0011275264 * midLower * midUpper
        + 2.508e-17 * midLower * highLower * highUpper * masterLower
        + 5.5176e-11 * midLower * highLower * highUpper
        + -2.508e-17 * midLower * highLower * masterLower * masterLower
        + 2.508e-11 * midLower * highLower * masterLower
        + 5.5176e-05 * midLower * highLower
        + -2.508e-17 * midLower * highUpper * masterLower * masterLower
        + 2.590764e-11 * midLower * highUpper * masterLower
        + 5.6996808e-05 * midLower * highUpper
        + -8.2764e-13 * midLower * masterLower * masterLower
        + 8.2764e-07 * midLower * masterLower
        + 1.820808 * midLower
        + 1.254e-17 * midUpper * highLower * highUpper * masterLower
        + 2.7588e-11 * midUpper * highLower * highUpper
        + -1.254e-17 * midUpper * highLower * masterLower * masterLower
        + 2.8512e-11 * midUpper * highLower * masterLower
        + 6.27264e-05 * midUpper * highLower
        + -1.254e-17 * midUpper * highUpper * masterLower * masterLower
        + 1.336764e-11 * midUpper * highUpper * masterLower
        + 2.9408808e-05 * midUpper * highUpper
        + -1.679964e-11 * midUpper * masterLower * masterLower
        + 1.679964e-05 * midUpper * masterLower
        + 36.959208 * midUpper
        + 8.2764e-13 * highLower * highUpper * masterLower
        + 1.820808e-06 * highLower * highUpper
        + -8.2764e-13 * highLower * masterLower * masterLower
        + 8.2764e-07 * highLower * masterLower
        + 1.820808 * highLower
        + -8.2764e-13 * highUpper * masterLower * masterLower
        + 8.2764e-07 * highUpper * masterLower
        + 1.820808 * highUpper;
    // The whole sum has low + midUpper as a factor, so it is zero when both are zero, whatever the
    // remaining legs are. It is also zero when midLower, highLower and highUpper are all zero.
    // With low at 100000, midLower at 10000 and the rest at zero it is 2.0028888e-08 * 1e9 =
    // 20.028888, and moving the 100000 from low to midUpper gives the same number.
    den[3] = 2.7588e-25 * low * midLower * highLower * highUpper * masterLower
        + 6.06936e-19 * low * midLower * highLower * highUpper
        + -2.7588e-25 * low * midLower * highLower * masterLower * masterLower
        + 2.7588e-19 * low * midLower * highLower * masterLower
        + 6.06936e-13 * low * midLower * highLower
        + -2.7588e-25 * low * midLower * highUpper * masterLower * masterLower
        + 2.8498404e-19 * low * midLower * highUpper * masterLower
        + 6.26964888e-13 * low * midLower * highUpper
        + -9.10404e-21 * low * midLower * masterLower * masterLower
        + 9.10404e-15 * low * midLower * masterLower
        + 2.0028888e-08 * low * midLower
        + 9.10404e-21 * low * highLower * highUpper * masterLower
        + 2.0028888e-14 * low * highLower * highUpper
        + -9.10404e-21 * low * highLower * masterLower * masterLower
        + 9.10404e-15 * low * highLower * masterLower
        + 2.0028888e-08 * low * highLower
        + -9.10404e-21 * low * highUpper * masterLower * masterLower
        + 9.10404e-15 * low * highUpper * masterLower
        + 2.0028888e-08 * low * highUpper
        + 2.7588e-25 * midLower * midUpper * highLower * highUpper * masterLower
        + 6.06936e-19 * midLower * midUpper * highLower * highUpper
        + -2.7588e-25 * midLower * midUpper * highLower * masterLower * masterLower
        + 2.7588e-19 * midLower * midUpper * highLower * masterLower
        + 6.06936e-13 * midLower * midUpper * highLower
        + -2.7588e-25 * midLower * midUpper * highUpper * masterLower * masterLower
        + 2.8498404e-19 * midLower * midUpper * highUpper * masterLower
        + 6.26964888e-13 * midLower * midUpper * highUpper
        + -9.10404e-21 * midLower * midUpper * masterLower * masterLower
        + 9.10404e-15 * midLower * midUpper * masterLower
        + 2.0028888e-08 * midLower * midUpper
        + 9.10404e-21 * midUpper * highLower * highUpper * masterLower
        + 2.0028888e-14 * midUpper * highLower * highUpper
        + -9.10404e-21 * midUpper * highLower * masterLower * masterLower
        + 9.10404e-15 * midUpper * highLower * masterLower
        + 2.0028888e-08 * midUpper * highLower
        + -9.10404e-21 * midUpper * highUpper * masterLower * masterLower
        + 9.10404e-15 * midUpper * highUpper * masterLower
        + 2.0028888e-08 * midUpper * highUpper;
    // DC is blocked here as well, independent of the legs.
    num[0] = 0.0;
    // Equal to masterLower * (0.049654 * (low + midUpper) + 0.098054 * midLower + 0.001254 *
    // highLower). A unit of midLower thus weighs nearly twice a unit of low, and highLower about a
    // fortieth of it. With midLower at 10000, masterLower at 500000 and the rest at zero the
    // result is 0.098054 * 5e9 = 490270000.
    num[1] = 0.049654 * low * masterLower
        + 0.098054 * midLower * masterLower
        + 0.049654 * midUpper * masterLower
        + 0.001254 * highLower * masterLower;
    // highLower and highUpper have equal factors wherever they multiply another leg, so those
    // products follow their sum. Only highLower also has a term of its own, 1.820808e-06, shared
    // with low, midLower and midUpper. That term is what lets highLower pass signal when the three
    // other legs are zero; highUpper in the same position yields nothing.
    num[2] = 1.092388e-09 * low * midLower * masterLower
        + 2.7588e-11 * low * highLower * masterLower
        + 2.7588e-11 * low * highUpper * masterLower
        + 1.820808e-06 * low * masterLower
        + 1.092388e-09 * midLower * midUpper * masterLower
        + 5.5176e-11 * midLower * highLower * masterLower
        + 5.5176e-11 * midLower * highUpper * masterLower
        + 1.820808e-06 * midLower * masterLower
        + 2.7588e-11 * midUpper * highLower * masterLower
        + 2.7588e-11 * midUpper * highUpper * masterLower
        + 1.820808e-06 * midUpper * masterLower
        + 1.820808e-06 * highLower * masterLower;
    // The eight terms collapse to masterLower * (low + midUpper) * (6.06936e-19 * midLower *
    // (highLower + highUpper) + 2.0028888e-14 * (midLower + highLower)). With low, highLower and
    // highUpper at 100000, midLower at 10000, midUpper at 0 and masterLower at 1000000 the bracket
    // is 1.213872e-09 + 2.20317768e-09, and the coefficient is 341.704968. With highUpper at zero
    // and masterLower at 1000000, num[3] equals den[3].
    num[3] = 6.06936e-19 * low * midLower * highLower * masterLower
        + 6.06936e-19 * low * midLower * highUpper * masterLower
        + 2.0028888e-14 * low * midLower * masterLower
        + 2.0028888e-14 * low * highLower * masterLower
        + 6.06936e-19 * midLower * midUpper * highLower * masterLower
        + 6.06936e-19 * midLower * midUpper * highUpper * masterLower
        + 2.0028888e-14 * midLower * midUpper * masterLower
        + 2.0028888e-14 * midUpper * highLower * masterLower;
}

// Has the shape of nntTSMaster, including the 47000 beside the middle legs, with two differences:
// 4.7e-10 stands where that function has 5.7e-10, and the master is loaded by a further 1000000 in
// parallel. The second load makes masterLower quadratic in nearly all denominator groups and
// raises the common scale by about a million, den[0] starting at 1.034e23. num is raised along
// with den, so ratios stay comparable with the other functions while single coefficients do not.
void nntB3TSMaster (const NNTB3TSMasterLegs& legs, double* den, double* num)
{
    const double low = legs.low;
    const double midLower = legs.midLower;
    const double midUpper = legs.midUpper;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    // The lower master leg, again within 0 to 1000000. Two master expressions now occur. One is
    // 1000000 * P, with P as in nntTSMaster; the other is Q = -masterLower * masterLower + 2000000
    // * masterLower + 4.4e12, which is P + 1000000 * (masterLower + 2200000). Q runs from 4.4e12
    // at 0 to 5.4e12 at 1000000, so both stay positive inside the range.
    const double masterLower = legs.masterLower;
    // The sum is (midLower + midUpper + 47000) * ((low + highLower) * Q + 1000000 * P) + 47000 *
    // (midLower + midUpper) * Q. With the other legs at zero only 47000 * 1000000 * P is left:
    // 1.034e23 at either end of masterLower's range and 1.1515e23 in the middle. At masterLower 0
    // the load, 1000000 * P / Q, is 2.2e18 / 4.4e12 = 500000, the value of two 1000000 paths in
    // parallel.
    den[0] = -1.0 * low * midLower * masterLower * masterLower
        + 2000000.0 * low * midLower * masterLower
        + 4400000000000.0 * low * midLower
        + -1.0 * low * midUpper * masterLower * masterLower
        + 2000000.0 * low * midUpper * masterLower
        + 4400000000000.0 * low * midUpper
        + -47000.0 * low * masterLower * masterLower
        + 94000000000.0 * low * masterLower
        + 2.068e+17 * low
        + -1.0 * midLower * highLower * masterLower * masterLower
        + 2000000.0 * midLower * highLower * masterLower
        + 4400000000000.0 * midLower * highLower
        + -1047000.0 * midLower * masterLower * masterLower
        + 1094000000000.0 * midLower * masterLower
        + 2.4068e+18 * midLower
        + -1.0 * midUpper * highLower * masterLower * masterLower
        + 2000000.0 * midUpper * highLower * masterLower
        + 4400000000000.0 * midUpper * highLower
        + -1047000.0 * midUpper * masterLower * masterLower
        + 1094000000000.0 * midUpper * masterLower
        + 2.4068e+18 * midUpper
        + -47000.0 * highLower * masterLower * masterLower
        + 94000000000.0 * highLower * masterLower
        + 2.068e+17 * highLower
        + -47000000000.0 * masterLower * masterLower
        + 4.7e+16 * masterLower
        + 1.034e+23;
    // The terms with highUpper equal 4.7e-10 * highUpper * den[0]. With highUpper at 100000 and
    // the rest at zero they contribute 4.8598e18, and the coefficient is 2.138312e20 + 4.8598e18 =
    // 2.18691e20. With the legs all at zero, den[1] over den[0] is 0.002068, the same as in
    // nntTSMaster, since neither the smaller factor nor the extra load acts there.
    den[1] = -2.2e-08 * low * midLower * midUpper * masterLower * masterLower
        + 0.044 * low * midLower * midUpper * masterLower
        + 96800.0 * low * midLower * midUpper
        + -2.2e-08 * low * midLower * highLower * masterLower * masterLower
        + 0.044 * low * midLower * highLower * masterLower
        + 96800.0 * low * midLower * highLower
        + -4.7e-10 * low * midLower * highUpper * masterLower * masterLower
        + 0.00094 * low * midLower * highUpper * masterLower
        + 2068.0 * low * midLower * highUpper
        + -0.025572 * low * midLower * masterLower * masterLower
        + 28674.0 * low * midLower * masterLower
        + 63082800000.0 * low * midLower
        + -2.2e-08 * low * midUpper * highLower * masterLower * masterLower
        + 0.044 * low * midUpper * highLower * masterLower
        + 96800.0 * low * midUpper * highLower
        + -4.7e-10 * low * midUpper * highUpper * masterLower * masterLower
        + 0.00094 * low * midUpper * highUpper * masterLower
        + 2068.0 * low * midUpper * highUpper
        + -0.024538 * low * midUpper * masterLower * masterLower
        + 26606.0 * low * midUpper * masterLower
        + 58533200000.0 * low * midUpper
        + -0.001034 * low * highLower * masterLower * masterLower
        + 2068.0 * low * highLower * masterLower
        + 4549600000.0 * low * highLower
        + -2.209e-05 * low * highUpper * masterLower * masterLower
        + 44.18 * low * highUpper * masterLower
        + 97196000.0 * low * highUpper
        + -1153.286 * low * masterLower * masterLower
        + 1250482000.0 * low * masterLower
        + 2751060400000000.0 * low
        + -2.2e-08 * midLower * midUpper * highLower * masterLower * masterLower
        + 0.044 * midLower * midUpper * highLower * masterLower
        + 96800.0 * midLower * midUpper * highLower
        + -0.023034 * midLower * midUpper * masterLower * masterLower
        + 24068.0 * midLower * midUpper * masterLower
        + 52949600000.0 * midLower * midUpper
        + -4.7e-10 * midLower * highLower * highUpper * masterLower * masterLower
        + 0.00094 * midLower * highLower * highUpper * masterLower
        + 2068.0 * midLower * highLower * highUpper
        + -0.004606 * midLower * highLower * masterLower * masterLower
        + 8742.0 * midLower * highLower * masterLower
        + 19232400000.0 * midLower * highLower
        + -0.00049209 * midLower * highUpper * masterLower * masterLower
        + 514.18 * midLower * highUpper * masterLower
        + 1131196000.0 * midLower * highUpper
        + -4255.286 * midLower * masterLower * masterLower
        + 4352482000.0 * midLower * masterLower
        + 9575460400000000.0 * midLower
        + -4.7e-10 * midUpper * highLower * highUpper * masterLower * masterLower
        + 0.00094 * midUpper * highLower * highUpper * masterLower
        + 2068.0 * midUpper * highLower * highUpper
        + -0.003572 * midUpper * highLower * masterLower * masterLower
        + 6674.0 * midUpper * highLower * masterLower
        + 14682800000.0 * midUpper * highLower
        + -0.00049209 * midUpper * highUpper * masterLower * masterLower
        + 514.18 * midUpper * highUpper * masterLower
        + 1131196000.0 * midUpper * highUpper
        + -3221.286 * midUpper * masterLower * masterLower
        + 3318482000.0 * midUpper * masterLower
        + 7300660400000000.0 * midUpper
        + -2.209e-05 * highLower * highUpper * masterLower * masterLower
        + 44.18 * highLower * highUpper * masterLower
        + 97196000.0 * highLower * highUpper
        + -119.286 * highLower * masterLower * masterLower
        + 216482000.0 * highLower * masterLower
        + 476260400000000.0 * highLower
        + -22.09 * highUpper * masterLower * masterLower
        + 22090000.0 * highUpper * masterLower
        + 48598000000000.0 * highUpper
        + -97196000.0 * masterLower * masterLower
        + 97196000000000.0 * masterLower
        + 2.138312e+20;
    // As in the other two functions, masterLower alone contributes nothing. The lone highUpper
    // constant 100500664000.0 is 4.7e-10 times the constant of den[1]. low and midUpper share the
    // lone factor 2452643864000.0, but products with other legs treat them differently, so here
    // they are not interchangeable as they are in nntBTSMaster.
    den[2] = -4.84e-16 * low * midLower * midUpper * highLower * masterLower * masterLower
        + 9.68e-10 * low * midLower * midUpper * highLower * masterLower
        + 0.0021296 * low * midLower * midUpper * highLower
        + -1.034e-17 * low * midLower * midUpper * highUpper * masterLower * masterLower
        + 2.068e-11 * low * midLower * midUpper * highUpper * masterLower
        + 4.5496e-05 * low * midLower * midUpper * highUpper
        + -5.17088e-10 * low * midLower * midUpper * masterLower * masterLower
        + 0.000539836 * low * midLower * midUpper * masterLower
        + 1187.6392 * low * midLower * midUpper
        + -1.034e-17 * low * midLower * highLower * highUpper * masterLower * masterLower
        + 2.068e-11 * low * midLower * highLower * highUpper * masterLower
        + 4.5496e-05 * low * midLower * highLower * highUpper
        + -5.5836e-11 * low * midLower * highLower * masterLower * masterLower
        + 0.000101332 * low * midLower * highLower * masterLower
        + 222.9304 * low * midLower * highLower
        + -1.179794e-11 * low * midLower * highUpper * masterLower * masterLower
        + 1.325588e-05 * low * midLower * highUpper * masterLower
        + 29.162936 * low * midLower * highUpper
        + -4.8023096e-05 * low * midLower * masterLower * masterLower
        + 49.092252 * low * midLower * masterLower
        + 108002954.4 * low * midLower
        + -1.034e-17 * low * midUpper * highLower * highUpper * masterLower * masterLower
        + 2.068e-11 * low * midUpper * highLower * highUpper * masterLower
        + 4.5496e-05 * low * midUpper * highLower * highUpper
        + -3.3088e-11 * low * midUpper * highLower * masterLower * masterLower
        + 5.5836e-05 * low * midUpper * highLower * masterLower
        + 122.8392 * low * midUpper * highLower
        + -1.131196e-11 * low * midUpper * highUpper * masterLower * masterLower
        + 1.228392e-05 * low * midUpper * highUpper * masterLower
        + 27.024624 * low * midUpper * highUpper
        + -2.371996e-05 * low * midUpper * masterLower * masterLower
        + 23.71996 * low * midUpper * masterLower
        + 52183912.0 * low * midUpper
        + -4.8598e-13 * low * highLower * highUpper * masterLower * masterLower
        + 9.7196e-07 * low * highLower * highUpper * masterLower
        + 2.138312 * low * highLower * highUpper
        + -1.555136e-06 * low * highLower * masterLower * masterLower
        + 2.624292 * low * highLower * masterLower
        + 5773442.4 * low * highLower
        + -5.3166212e-07 * low * highUpper * masterLower * masterLower
        + 0.57734424 * low * highUpper * masterLower
        + 1270157.328 * low * highUpper
        + -1.11483812 * low * masterLower * masterLower
        + 1114838.12 * low * masterLower
        + 2452643864000.0 * low
        + -1.034e-17 * midLower * midUpper * highLower * highUpper * masterLower * masterLower
        + 2.068e-11 * midLower * midUpper * highLower * highUpper * masterLower
        + 4.5496e-05 * midLower * midUpper * highLower * highUpper
        + -5.5836e-11 * midLower * midUpper * highLower * masterLower * masterLower
        + 0.000101332 * midLower * midUpper * highLower * masterLower
        + 222.9304 * midLower * midUpper * highLower
        + -1.082598e-11 * midLower * midUpper * highUpper * masterLower * masterLower
        + 1.131196e-05 * midLower * midUpper * highUpper * masterLower
        + 24.886312 * midLower * midUpper * highUpper
        + -4.7051136e-05 * midLower * midUpper * masterLower * masterLower
        + 48.120292 * midLower * midUpper * masterLower
        + 105864642.4 * midLower * midUpper
        + -1.94392e-12 * midLower * highLower * highUpper * masterLower * masterLower
        + 3.88784e-06 * midLower * highLower * highUpper * masterLower
        + 8.553248 * midLower * highLower * highUpper
        + -1.94392e-06 * midLower * highLower * masterLower * masterLower
        + 1.94392 * midLower * highLower * masterLower
        + 4276624.0 * midLower * highLower
        + -1.98960212e-06 * midLower * highUpper * masterLower * masterLower
        + 2.03528424 * midLower * highUpper * masterLower
        + 4477625.328 * midLower * highUpper
        + -0.04568212 * midLower * masterLower * masterLower
        + 45682.12 * midLower * masterLower
        + 100500664000.0 * midLower
        + -1.45794e-12 * midUpper * highLower * highUpper * masterLower * masterLower
        + 2.91588e-06 * midUpper * highLower * highUpper * masterLower
        + 6.414936 * midUpper * highLower * highUpper
        + -2.527096e-06 * midUpper * highLower * masterLower * masterLower
        + 3.596252 * midUpper * highLower * masterLower
        + 7911754.4 * midUpper * highLower
        + -1.50362212e-06 * midUpper * highUpper * masterLower * masterLower
        + 1.54930424 * midUpper * highUpper * masterLower
        + 3408469.328 * midUpper * highUpper
        + -1.11483812 * midUpper * masterLower * masterLower
        + 1114838.12 * midUpper * masterLower
        + 2452643864000.0 * midUpper
        + -4.568212e-08 * highLower * highUpper * masterLower * masterLower
        + 0.09136424 * highLower * highUpper * masterLower
        + 201001.328 * highLower * highUpper
        + -0.04568212 * highLower * masterLower * masterLower
        + 45682.12 * highLower * masterLower
        + 100500664000.0 * highLower
        + -0.04568212 * highUpper * masterLower * masterLower
        + 45682.12 * highUpper * masterLower
        + 100500664000.0 * highUpper;
    // The condition for a non-zero result is that of nntTSMaster: low or midUpper, paired with
    // midLower, highLower or highUpper. Otherwise the highest order drops out and the filter built
    // from these values has fewer poles. With low at 100000, midLower at 10000 and the rest at
    // zero it is 1105.507304 * 1e9 = 1.105507304e12.
    den[3] = -2.2748e-25 * low * midLower * midUpper * highLower * highUpper * masterLower * masterLower
        + 4.5496e-19 * low * midLower * midUpper * highLower * highUpper * masterLower
        + 1.000912e-12 * low * midLower * midUpper * highLower * highUpper
        + -2.2748e-19 * low * midLower * midUpper * highLower * masterLower * masterLower
        + 2.2748e-13 * low * midLower * midUpper * highLower * masterLower
        + 5.00456e-07 * low * midLower * midUpper * highLower
        + -2.3817156e-19 * low * midLower * midUpper * highUpper * masterLower * masterLower
        + 2.4886312e-13 * low * midLower * midUpper * highUpper * masterLower
        + 5.47498864e-07 * low * midLower * midUpper * highUpper
        + -1.069156e-14 * low * midLower * midUpper * masterLower * masterLower
        + 1.069156e-08 * low * midLower * midUpper * masterLower
        + 0.023521432 * low * midLower * midUpper
        + -2.138312e-20 * low * midLower * highLower * highUpper * masterLower * masterLower
        + 4.276624e-14 * low * midLower * highLower * highUpper * masterLower
        + 9.4085728e-08 * low * midLower * highLower * highUpper
        + -2.138312e-14 * low * midLower * highLower * masterLower * masterLower
        + 2.138312e-08 * low * midLower * highLower * masterLower
        + 0.047042864 * low * midLower * highLower
        + -2.188562332e-14 * low * midLower * highUpper * masterLower * masterLower
        + 2.238812664e-08 * low * midLower * highUpper * masterLower
        + 0.049253878608 * low * midLower * highUpper
        + -5.0250332e-10 * low * midLower * masterLower * masterLower
        + 0.00050250332 * low * midLower * masterLower
        + 1105.507304 * low * midLower
        + -1.069156e-20 * low * midUpper * highLower * highUpper * masterLower * masterLower
        + 2.138312e-14 * low * midUpper * highLower * highUpper * masterLower
        + 4.7042864e-08 * low * midUpper * highLower * highUpper
        + -1.069156e-14 * low * midUpper * highLower * masterLower * masterLower
        + 1.069156e-08 * low * midUpper * highLower * masterLower
        + 0.023521432 * low * midUpper * highLower
        + -1.069156e-14 * low * midUpper * highUpper * masterLower * masterLower
        + 1.069156e-08 * low * midUpper * highUpper * masterLower
        + 0.023521432 * low * midUpper * highUpper
        + -5.0250332e-16 * low * highLower * highUpper * masterLower * masterLower
        + 1.00500664e-09 * low * highLower * highUpper * masterLower
        + 0.002211014608 * low * highLower * highUpper
        + -5.0250332e-10 * low * highLower * masterLower * masterLower
        + 0.00050250332 * low * highLower * masterLower
        + 1105.507304 * low * highLower
        + -5.0250332e-10 * low * highUpper * masterLower * masterLower
        + 0.00050250332 * low * highUpper * masterLower
        + 1105.507304 * low * highUpper
        + -2.138312e-20 * midLower * midUpper * highLower * highUpper * masterLower * masterLower
        + 4.276624e-14 * midLower * midUpper * highLower * highUpper * masterLower
        + 9.4085728e-08 * midLower * midUpper * highLower * highUpper
        + -2.138312e-14 * midLower * midUpper * highLower * masterLower * masterLower
        + 2.138312e-08 * midLower * midUpper * highLower * masterLower
        + 0.047042864 * midLower * midUpper * highLower
        + -2.188562332e-14 * midLower * midUpper * highUpper * masterLower * masterLower
        + 2.238812664e-08 * midLower * midUpper * highUpper * masterLower
        + 0.049253878608 * midLower * midUpper * highUpper
        + -5.0250332e-10 * midLower * midUpper * masterLower * masterLower
        + 0.00050250332 * midLower * midUpper * masterLower
        + 1105.507304 * midLower * midUpper
        + -5.0250332e-16 * midUpper * highLower * highUpper * masterLower * masterLower
        + 1.00500664e-09 * midUpper * highLower * highUpper * masterLower
        + 0.002211014608 * midUpper * highLower * highUpper
        + -5.0250332e-10 * midUpper * highLower * masterLower * masterLower
        + 0.00050250332 * midUpper * highLower * masterLower
        + 1105.507304 * midUpper * highLower
        + -5.0250332e-10 * midUpper * highUpper * masterLower * masterLower
        + 0.00050250332 * midUpper * highUpper * masterLower
        + 1105.507304 * midUpper * highUpper;
    // Zero at DC for any leg values; only den[0] is non-zero at that order.
    num[0] = 0.0;
    // Equal to masterLower times (49434 * low + 1034 * highLower) * (midLower + midUpper + 47000)
    // + 47000 * (97834 * midLower + 49434 * midUpper). The extra load does not add a square here:
    // the numerator stays linear in masterLower, and the bend in the master's response comes from
    // den alone.
    num[1] = 49434.0 * low * midLower * masterLower
        + 49434.0 * low * midUpper * masterLower
        + 2323398000.0 * low * masterLower
        + 1034.0 * midLower * highLower * masterLower
        + 4598198000.0 * midLower * masterLower
        + 1034.0 * midUpper * highLower * masterLower
        + 2323398000.0 * midUpper * masterLower
        + 48598000.0 * highLower * masterLower;
    // The lone terms of low, midLower, midUpper and highLower share 100500.664, so with one of
    // them at 100000 and masterLower at 1000000 the coefficient is 1.00500664e16, whichever leg it
    // is. The products then tell them apart: midLower with highLower has 4.276624, midUpper with
    // highLower 3.207468, and low with highLower 1.069156.
    num[2] = 0.001087548 * low * midLower * midUpper * masterLower
        + 2.2748e-05 * low * midLower * highLower * masterLower
        + 2.2748e-05 * low * midLower * highUpper * masterLower
        + 53.253068 * low * midLower * masterLower
        + 2.2748e-05 * low * midUpper * highLower * masterLower
        + 2.2748e-05 * low * midUpper * highUpper * masterLower
        + 2.138312 * low * midUpper * masterLower
        + 1.069156 * low * highLower * masterLower
        + 1.069156 * low * highUpper * masterLower
        + 100500.664 * low * masterLower
        + 2.2748e-05 * midLower * midUpper * highLower * masterLower
        + 51.114756 * midLower * midUpper * masterLower
        + 4.276624 * midLower * highLower * masterLower
        + 2.138312 * midLower * highUpper * masterLower
        + 100500.664 * midLower * masterLower
        + 3.207468 * midUpper * highLower * masterLower
        + 1.069156 * midUpper * highUpper * masterLower
        + 100500.664 * midUpper * masterLower
        + 100500.664 * highLower * masterLower;
    // With highUpper at zero, num[3] over den[3] is 2.2e12 * masterLower / (1000000 * P), which
    // reduces to the ratio found in nntTSMaster, so the extra load leaves the high-frequency limit
    // alone at that setting. For low at 100000, midLower at 10000, masterLower at 1000000 and the
    // rest at zero, num[3] and den[3] both come to 1.105507304e12. The ratio is undefined where
    // low and midUpper are both zero, as both coefficients vanish.
    num[3] = 5.00456e-13 * low * midLower * midUpper * highLower * masterLower
        + 5.00456e-13 * low * midLower * midUpper * highUpper * masterLower
        + 2.3521432e-08 * low * midLower * midUpper * masterLower
        + 4.7042864e-08 * low * midLower * highLower * masterLower
        + 2.3521432e-08 * low * midLower * highUpper * masterLower
        + 0.001105507304 * low * midLower * masterLower
        + 2.3521432e-08 * low * midUpper * highLower * masterLower
        + 0.001105507304 * low * highLower * masterLower
        + 4.7042864e-08 * midLower * midUpper * highLower * masterLower
        + 2.3521432e-08 * midLower * midUpper * highUpper * masterLower
        + 0.001105507304 * midLower * midUpper * masterLower
        + 0.001105507304 * midUpper * highLower * masterLower;
}
} // namespace CircuitForms
