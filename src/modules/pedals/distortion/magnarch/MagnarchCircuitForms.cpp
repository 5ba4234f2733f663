// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#include "modules/pedals/distortion/magnarch/MagnarchCircuitForms.h"

namespace CircuitForms
{
// Writes a fifth-order response as two coefficient sets in which the index is the power, constant
// term first. Both arrays need room for six doubles and must not overlap; every entry is
// overwritten, none accumulated. No term holds a leg twice and no coefficient is negative, so with
// legs of zero or more the sums never cancel. With every leg at 0, den becomes 2162400, 375.70136,
// 0.0008656128, 0, 0, 0 and num is all zeros.
void magnarchDriveToneStack (const MagnarchDriveToneStackLegs& legs, double* den, double* num)
{
    // The legs are copied into doubles before the first write, so the products below run in double
    // precision and writing to den or num can't change a leg that a later entry still reads. It
    // also makes the twelve entries independent of each other's order.
    const double lowUpper = legs.lowUpper;
    const double lowLower = legs.lowLower;
    const double midUpper = legs.midUpper;
    const double midLower = legs.midLower;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    // The constant term equals num[0] + 3180 * (lowLower + 680), where 3180 + 680 gives the 3860
    // and 3180 * 680 the 2162400. With legs of zero or more it never falls below 2162400, so this
    // is the one den entry that can't reach zero. The legs are added to plain constants here, so
    // they must be in the same unit as the 680; a leg given in thousands would shift the balance
    // between the terms.
    den[0] = lowUpper * lowLower
        + 680.0 * lowUpper
        + 3860.0 * lowLower
        + 2162400.0;
    // The mid and high terms are den[0] times 1e-08 * midUpper + 2.3e-07 * midLower + 1.39e-08 *
    // (highLower + highUpper). For instance 1e-08 * 3860 gives the 3.86e-05 of lowLower *
    // midUpper, and 1e-08 * 2162400 the 0.021624 of midUpper alone. The other four terms hold just
    // the low legs and a constant, which keeps the entry at 375.70136 or more.
    den[1] = 1e-08 * lowUpper * lowLower * midUpper
        + 2.3e-07 * lowUpper * lowLower * midLower
        + 1.39e-08 * lowUpper * lowLower * highLower
        + 1.39e-08 * lowUpper * lowLower * highUpper
        + 0.001124542 * lowUpper * lowLower
        + 6.8e-06 * lowUpper * midUpper
        + 0.0001564 * lowUpper * midLower
        + 9.452e-06 * lowUpper * highLower
        + 9.452e-06 * lowUpper * highUpper
        + 0.71844856 * lowUpper
        + 3.86e-05 * lowLower * midUpper
        + 0.0008878 * lowLower * midLower
        + 5.3654e-05 * lowLower * highLower
        + 5.3654e-05 * lowLower * highUpper
        + 1.14719056 * lowLower
        + 0.021624 * midUpper
        + 0.497352 * midLower
        + 0.03005736 * highLower
        + 0.03005736 * highUpper
        + 375.70136;
    // Products of two mid or high legs again carry den[0] as a factor: 2.2e-15 for midUpper *
    // midLower, 3.9e-17 for midUpper with either high leg and 3.097e-15 for midLower with either
    // high leg. With all legs at 1000, den[0] is 7702400, so the four midUpper * midLower terms
    // add up to 2.2e-15 * 7702400 * 1e6 = 0.01694528. This is the last den entry with a leg-free
    // constant; from den[3] on, enough zero legs make the entry vanish.
    den[2] = 2.2e-15 * lowUpper * lowLower * midUpper * midLower
        + 3.9e-17 * lowUpper * lowLower * midUpper * highLower
        + 3.9e-17 * lowUpper * lowLower * midUpper * highUpper
        + 1.092742e-11 * lowUpper * lowLower * midUpper
        + 3.097e-15 * lowUpper * lowLower * midLower * highLower
        + 3.097e-15 * lowUpper * lowLower * midLower * highUpper
        + 1.2632666e-10 * lowUpper * lowLower * midLower
        + 1.5109936e-11 * lowUpper * lowLower * highLower
        + 1.5109936e-11 * lowUpper * lowLower * highUpper
        + 1.01933612e-07 * lowUpper * lowLower
        + 1.496e-12 * lowUpper * midUpper * midLower
        + 2.652e-14 * lowUpper * midUpper * highLower
        + 2.652e-14 * lowUpper * midUpper * highUpper
        + 6.9682456e-09 * lowUpper * midUpper
        + 2.10596e-12 * lowUpper * midLower * highLower
        + 2.10596e-12 * lowUpper * midLower * highUpper
        + 7.52669288e-08 * lowUpper * midLower
        + 9.63202048e-09 * lowUpper * highLower
        + 9.63202048e-09 * lowUpper * highUpper
        + 3.202035408e-05 * lowUpper
        + 8.492e-12 * lowLower * midUpper * midLower
        + 1.5054e-13 * lowLower * midUpper * highLower
        + 1.5054e-13 * lowLower * midUpper * highUpper
        + 1.12556656e-08 * lowLower * midUpper
        + 1.195442e-11 * lowLower * midLower * highLower
        + 1.195442e-11 * lowLower * midLower * highUpper
        + 9.15975888e-08 * lowLower * midLower
        + 1.555837648e-08 * lowLower * highLower
        + 1.555837648e-08 * lowLower * highUpper
        + 5.814717808e-05 * lowLower
        + 4.75728e-09 * midUpper * midLower
        + 8.43336e-11 * midUpper * highLower
        + 8.43336e-11 * midUpper * highUpper
        + 3.7570136e-06 * midUpper
        + 6.6969528e-09 * midLower * highLower
        + 6.6969528e-09 * midLower * highUpper
        + 3.04609128e-05 * midLower
        + 5.1997016e-06 * highLower
        + 5.1997016e-06 * highUpper
        + 0.0008656128;
    // Each term needs at least one leg, so the entry is 0 when all six are 0. The terms that hold
    // midUpper, midLower and one high leg, but at index 3, are 8.58e-24 * den[0] times those legs:
    // 680 * 8.58e-24 gives 5.8344e-21 and 3860 * 8.58e-24 gives 3.31188e-20. As throughout den,
    // highLower and highUpper have equal coefficients and never multiply each other, so just their
    // sum counts.
    den[3] = 8.58e-24 * lowUpper * lowLower * midUpper * midLower * highLower
        + 8.58e-24 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 1.1940324e-18 * lowUpper * lowLower * midUpper * midLower
        + 4.228536e-20 * lowUpper * lowLower * midUpper * highLower
        + 4.228536e-20 * lowUpper * lowLower * midUpper * highUpper
        + 9.4246192e-16 * lowUpper * lowLower * midUpper
        + 1.66741128e-18 * lowUpper * lowLower * midLower * highLower
        + 1.66741128e-18 * lowUpper * lowLower * midLower * highUpper
        + 7.33257576e-15 * lowUpper * lowLower * midLower
        + 1.265592208e-15 * lowUpper * lowLower * highLower
        + 1.265592208e-15 * lowUpper * lowLower * highUpper
        + 2.314782288e-12 * lowUpper * lowLower
        + 5.8344e-21 * lowUpper * midUpper * midLower * highLower
        + 5.8344e-21 * lowUpper * midUpper * midLower * highUpper
        + 7.10214032e-16 * lowUpper * midUpper * midLower
        + 2.69506848e-17 * lowUpper * midUpper * highLower
        + 2.69506848e-17 * lowUpper * midUpper * highUpper
        + 2.826334048e-13 * lowUpper * midUpper
        + 9.906343904e-16 * lowUpper * midLower * highLower
        + 9.906343904e-16 * lowUpper * midLower * highUpper
        + 2.5268003584e-12 * lowUpper * midLower
        + 3.663093088e-13 * lowUpper * highLower
        + 3.663093088e-13 * lowUpper * highUpper
        + 6.75177984e-11 * lowUpper
        + 3.31188e-20 * lowLower * midUpper * midLower * highLower
        + 3.31188e-20 * lowLower * midUpper * midLower * highUpper
        + 8.30646432e-16 * lowLower * midUpper * midLower
        + 4.33400448e-17 * lowLower * midUpper * highLower
        + 4.33400448e-17 * lowLower * midUpper * highUpper
        + 5.439016448e-13 * lowLower * midUpper
        + 1.1554612704e-15 * lowLower * midLower * highLower
        + 1.1554612704e-15 * lowLower * midLower * highUpper
        + 2.2397546784e-12 * lowLower * midLower
        + 7.303690688e-13 * lowLower * highLower
        + 7.303690688e-13 * lowLower * highUpper
        + 1.270286784e-10 * lowLower
        + 1.8553392e-17 * midUpper * midLower * highLower
        + 1.8553392e-17 * midUpper * midLower * highUpper
        + 2.67038992e-13 * midUpper * midLower
        + 1.442688e-14 * midUpper * highLower
        + 1.442688e-14 * midUpper * highUpper
        + 8.656128e-12 * midUpper
        + 3.72715888e-13 * midLower * highLower
        + 3.72715888e-13 * midLower * highUpper
        + 6.8167008e-11 * midLower
        + 8.656128e-12 * highLower
        + 8.656128e-12 * highUpper;
    // Each term needs at least two legs. With both low legs at 0 the last five terms remain, and
    // each of them holds midLower, so the entry is then 0 whenever midLower is 0 too. With the low
    // legs at 0 and the other four at 1000 it is 1.983696e-12 + 1.7853264e-12 = 3.7690224e-12, and
    // it is then the highest den entry in use, because den[5] is 0.
    den[4] = 4.5837792e-27 * lowUpper * lowLower * midUpper * midLower * highLower
        + 4.5837792e-27 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 6.30709024e-23 * lowUpper * lowLower * midUpper * midLower
        + 3.47475648e-24 * lowUpper * lowLower * midUpper * highLower
        + 3.47475648e-24 * lowUpper * lowLower * midUpper * highUpper
        + 2.041951328e-20 * lowUpper * lowLower * midUpper
        + 8.497302784e-23 * lowUpper * lowLower * midLower * highLower
        + 8.497302784e-23 * lowUpper * lowLower * midLower * highUpper
        + 3.462277664e-20 * lowUpper * lowLower * midLower
        + 2.617223168e-20 * lowUpper * lowLower * highLower
        + 2.617223168e-20 * lowUpper * lowLower * highUpper
        + 4.64184864e-18 * lowUpper * lowLower
        + 2.720230656e-24 * lowUpper * midUpper * midLower * highLower
        + 2.720230656e-24 * lowUpper * midUpper * midLower * highUpper
        + 2.0025659456e-20 * lowUpper * midUpper * midLower
        + 9.8102784e-22 * lowUpper * midUpper * highLower
        + 9.8102784e-22 * lowUpper * midUpper * highUpper
        + 5.88616704e-19 * lowUpper * midUpper
        + 2.6219840384e-20 * lowUpper * midLower * highLower
        + 2.6219840384e-20 * lowUpper * midLower * highUpper
        + 5.230465344e-18 * lowUpper * midLower
        + 5.88616704e-19 * lowUpper * highLower
        + 5.88616704e-19 * lowUpper * highUpper
        + 3.116969856e-24 * lowLower * midUpper * midLower * highLower
        + 3.116969856e-24 * lowLower * midUpper * midLower * highUpper
        + 1.9628920256e-20 * lowLower * midUpper * midLower
        + 1.97287584e-21 * lowLower * midUpper * highLower
        + 1.97287584e-21 * lowLower * midUpper * highUpper
        + 1.183725504e-18 * lowLower * midUpper
        + 2.6814949184e-20 * lowLower * midLower * highLower
        + 2.6814949184e-20 * lowLower * midLower * highUpper
        + 4.635356544e-18 * lowLower * midLower
        + 1.183725504e-18 * lowLower * highLower
        + 1.183725504e-18 * lowLower * highUpper
        + 9.91848e-22 * midUpper * midLower * highLower
        + 9.91848e-22 * midUpper * midLower * highUpper
        + 5.951088e-19 * midUpper * midLower
        + 5.951088e-19 * midLower * highLower
        + 5.951088e-19 * midLower * highUpper;
    // Each term needs at least three legs, one of them a low leg. The entry therefore vanishes
    // when both low legs are 0, and also when midLower and one low leg are 0 together. num[5]
    // vanishes in the same cases, so the response drops to a lower order there instead of losing
    // one side alone. Code that normalises the coefficients can't count on den[5] as a divisor;
    // den[0] stays nonzero.
    den[5] = 2.253478656e-31 * lowUpper * lowLower * midUpper * midLower * highLower
        + 2.253478656e-31 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 1.460000256e-28 * lowUpper * lowLower * midUpper * midLower
        + 6.7445664e-29 * lowUpper * lowLower * midUpper * highLower
        + 6.7445664e-29 * lowUpper * lowLower * midUpper * highUpper
        + 4.04673984e-26 * lowUpper * lowLower * midUpper
        + 1.594891584e-28 * lowUpper * lowLower * midLower * highLower
        + 1.594891584e-28 * lowUpper * lowLower * midLower * highUpper
        + 4.04673984e-26 * lowUpper * lowLower * midLower
        + 4.04673984e-26 * lowUpper * lowLower * highLower
        + 4.04673984e-26 * lowUpper * lowLower * highUpper
        + 6.7445664e-29 * lowUpper * midUpper * midLower * highLower
        + 6.7445664e-29 * lowUpper * midUpper * midLower * highUpper
        + 4.04673984e-26 * lowUpper * midUpper * midLower
        + 4.04673984e-26 * lowUpper * midLower * highLower
        + 4.04673984e-26 * lowUpper * midLower * highUpper
        + 6.7445664e-29 * lowLower * midUpper * midLower * highLower
        + 6.7445664e-29 * lowLower * midUpper * midLower * highUpper
        + 4.04673984e-26 * lowLower * midUpper * midLower
        + 4.04673984e-26 * lowLower * midLower * highLower
        + 4.04673984e-26 * lowLower * midLower * highUpper;
    // The part of den[0] without its 3180 * (lowLower + 680), so the ratio at index 0 stays below
    // 1 for legs of zero or more. With both low legs at 1000 it is 2360000 / 7702400, about 0.306.
    // Neither the mid nor the high legs enter, so they can't move the steady-state gain. With both
    // low legs at 0 the entry is 0 and a constant input gives no output.
    num[0] = lowUpper * lowLower
        + 680.0 * lowUpper
        + 680.0 * lowLower;
    // Here the two high legs part ways. The midUpper, midLower and highUpper terms are num[0]
    // times the same 1e-08, 2.3e-07 and 1.39e-08 as in den[1], but highLower has weights of its
    // own and a term without any low leg. With all legs at 1000, the highLower terms add up to 3.9
    // + 2.652 + 11.154 + 5.78136 = 23.48736, the highUpper ones to 32.804. Swapping the two high
    // legs therefore changes num while den stays as it is.
    num[1] = 1e-08 * lowUpper * lowLower * midUpper
        + 2.3e-07 * lowUpper * lowLower * midLower
        + 3.9e-09 * lowUpper * lowLower * highLower
        + 1.39e-08 * lowUpper * lowLower * highUpper
        + 7.6502e-05 * lowUpper * lowLower
        + 6.8e-06 * lowUpper * midUpper
        + 0.0001564 * lowUpper * midLower
        + 2.652e-06 * lowUpper * highLower
        + 9.452e-06 * lowUpper * highUpper
        + 0.00578136 * lowUpper
        + 6.8e-06 * lowLower * midUpper
        + 0.0001564 * lowLower * midLower
        + 1.1154e-05 * lowLower * highLower
        + 9.452e-06 * lowLower * highUpper
        + 0.05202136 * lowLower
        + 0.00578136 * highLower;
    // The three single-leg terms share one coefficient, so they are 8.656128e-07 * (lowUpper +
    // lowLower + highLower), or 0.0025968384 with those legs at 1000. That coefficient is a
    // thousandth of the constant that ends den[2]. Every term here holds a low leg or highLower;
    // with those three at 0 the entry is 0 whatever the mid legs and highUpper are, and the same
    // is true of every other num entry.
    num[2] = 2.2e-15 * lowUpper * lowLower * midUpper * midLower
        + 3.9e-17 * lowUpper * lowLower * midUpper * highLower
        + 3.9e-17 * lowUpper * lowLower * midUpper * highUpper
        + 7.6502e-13 * lowUpper * lowLower * midUpper
        + 3.097e-15 * lowUpper * lowLower * midLower * highLower
        + 3.097e-15 * lowUpper * lowLower * midLower * highUpper
        + 1.909146e-11 * lowUpper * lowLower * midLower
        + 2.715336e-12 * lowUpper * lowLower * highLower
        + 9.452e-13 * lowUpper * lowLower * highUpper
        + 1.851096e-09 * lowUpper * lowLower
        + 1.496e-12 * lowUpper * midUpper * midLower
        + 2.652e-14 * lowUpper * midUpper * highLower
        + 2.652e-14 * lowUpper * midUpper * highUpper
        + 5.78136e-11 * lowUpper * midUpper
        + 2.10596e-12 * lowUpper * midLower * highLower
        + 2.10596e-12 * lowUpper * midLower * highUpper
        + 2.3469928e-09 * lowUpper * midLower
        + 1.66609248e-09 * lowUpper * highLower
        + 8.656128e-07 * lowUpper
        + 1.496e-12 * lowLower * midUpper * midLower
        + 1.1154e-13 * lowLower * midUpper * highLower
        + 2.652e-14 * lowLower * midUpper * highUpper
        + 5.202136e-10 * lowLower * midUpper
        + 5.55742e-12 * lowLower * midLower * highLower
        + 2.10596e-12 * lowLower * midLower * highUpper
        + 1.29821928e-08 * lowLower * midLower
        + 2.72158848e-09 * lowLower * highLower
        + 6.42736e-10 * lowLower * highUpper
        + 8.656128e-07 * lowLower
        + 5.78136e-11 * midUpper * highLower
        + 2.3469928e-09 * midLower * highLower
        + 8.656128e-07 * highLower;
    // Each term needs at least two legs. The sum lowUpper + lowLower + highLower returns, now
    // multiplied by 8.656128e-15 * midUpper and by 6.8167008e-14 * midLower; those six products
    // are spread through the list. The three-leg product of midUpper, midLower and highLower
    // differs from its highUpper twin just in the lowLower term, 2.45388e-20 against 5.8344e-21,
    // and in the 1.2718992e-17 term that has no low leg.
    num[3] = 8.58e-24 * lowUpper * lowLower * midUpper * midLower * highLower
        + 8.58e-24 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 1.683044e-19 * lowUpper * lowLower * midUpper * midLower
        + 2.715336e-20 * lowUpper * lowLower * midUpper * highLower
        + 2.652e-21 * lowUpper * lowLower * midUpper * highUpper
        + 1.851096e-17 * lowUpper * lowLower * midUpper
        + 5.9271528e-19 * lowUpper * lowLower * midLower * highLower
        + 2.23466e-19 * lowUpper * lowLower * midLower * highUpper
        + 3.3494488e-16 * lowUpper * lowLower * midLower
        + 2.13390528e-16 * lowUpper * lowLower * highLower
        + 5.951088e-14 * lowUpper * lowLower
        + 5.8344e-21 * lowUpper * midUpper * midLower * highLower
        + 5.8344e-21 * lowUpper * midUpper * midLower * highUpper
        + 1.2718992e-17 * lowUpper * midUpper * midLower
        + 1.66609248e-17 * lowUpper * midUpper * highLower
        + 8.656128e-15 * lowUpper * midUpper
        + 2.598411104e-16 * lowUpper * midLower * highLower
        + 8.7516e-18 * lowUpper * midLower * highUpper
        + 6.8167008e-14 * lowUpper * midLower
        + 5.88616704e-14 * lowUpper * highLower
        + 2.45388e-20 * lowLower * midUpper * midLower * highLower
        + 5.8344e-21 * lowLower * midUpper * midLower * highUpper
        + 1.14446992e-16 * lowLower * midUpper * midLower
        + 2.72158848e-17 * lowLower * midUpper * highLower
        + 1.80336e-18 * lowLower * midUpper * highUpper
        + 8.656128e-15 * lowLower * midUpper
        + 4.117979904e-16 * lowLower * midLower * highLower
        + 1.5195688e-16 * lowLower * midLower * highUpper
        + 6.8167008e-14 * lowLower * midLower
        + 1.183725504e-13 * lowLower * highLower
        + 1.2718992e-17 * midUpper * midLower * highLower
        + 8.656128e-15 * midUpper * highLower
        + 6.8167008e-14 * midLower * highLower;
    // Each term needs at least three legs. With highLower at 0, nine of the twenty terms can still
    // count, so this entry can be nonzero where num[5] is 0. With both low legs at 0 a single term
    // is left, 5.951088e-22 * midUpper * midLower * highLower. With these three legs and highUpper
    // at 1000 that is 5.951088e-13 against 3.7690224e-12 in den[4], a ratio of about 0.158.
    num[4] = 3.1423392e-27 * lowUpper * lowLower * midUpper * midLower * highLower
        + 5.8344e-28 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 2.1470592e-24 * lowUpper * lowLower * midUpper * midLower
        + 2.13390528e-24 * lowUpper * lowLower * midUpper * highLower
        + 5.951088e-22 * lowUpper * lowLower * midUpper
        + 2.365141184e-23 * lowUpper * lowLower * midLower * highLower
        + 8.7516e-25 * lowUpper * lowLower * midLower * highUpper
        + 5.951088e-22 * lowUpper * lowLower * midLower
        + 4.04673984e-21 * lowUpper * lowLower * highLower
        + 1.740051456e-24 * lowUpper * midUpper * midLower * highLower
        + 5.951088e-22 * lowUpper * midUpper * midLower
        + 5.88616704e-22 * lowUpper * midUpper * highLower
        + 4.635356544e-21 * lowUpper * midLower * highLower
        + 2.136790656e-24 * lowLower * midUpper * midLower * highLower
        + 3.967392e-25 * lowLower * midUpper * midLower * highUpper
        + 5.951088e-22 * lowLower * midUpper * midLower
        + 1.183725504e-21 * lowLower * midUpper * highLower
        + 5.230465344e-21 * lowLower * midLower * highLower
        + 5.951088e-22 * lowLower * midLower * highUpper
        + 5.951088e-22 * midUpper * midLower * highLower;
    // highLower is a factor of all five terms, and the other factors are at least three of the
    // four low and mid legs. So the entry is 0 when highLower is 0 or when two of those four are,
    // and the output then falls off towards high frequencies if den[5] is nonzero. With all legs
    // at 1000 it is 3.078696192e-16 against 1.7250220416e-15 in den[5], a ratio of about 0.178.
    num[5] = 1.460000256e-31 * lowUpper * lowLower * midUpper * midLower * highLower
        + 4.04673984e-29 * lowUpper * lowLower * midUpper * highLower
        + 4.04673984e-29 * lowUpper * lowLower * midLower * highLower
        + 4.04673984e-29 * lowUpper * midUpper * midLower * highLower
        + 4.04673984e-29 * lowLower * midUpper * midLower * highLower;
}

// The same network as magnarchDriveToneStack with one element value changed: where 3.9e-09 enters
// there, 4.7e-09 enters here. That one value reaches most coefficients from index 1 up, so the two
// functions can't share a table. Array sizes, entry order, the handling of zero legs and the
// factors described above carry over. With every leg at 0, den is 2162400, 376.88728,
// 0.0010431744, 0, 0, 0 and num is all zeros.
void magnarchGovernorToneStack (const MagnarchGovernorToneStackLegs& legs, double* den, double* num)
{
    // This function has a leg struct of its own, read into the same six local names, so the terms
    // line up one for one with those of the first function and can be compared line by line.
    const double lowUpper = legs.lowUpper;
    const double lowLower = legs.lowLower;
    const double midUpper = legs.midUpper;
    const double midLower = legs.midLower;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    // Identical to the Drive form, as the changed value first enters at index 1. The low legs
    // don't act alike: with lowUpper at 10000 and lowLower at 0 the entry is 8962400, and with the
    // two swapped it is 40762400, while num[0] is 6800000 both times. The steady-state ratio is
    // thus about 0.759 in the first case and 0.167 in the second.
    den[0] = lowUpper * lowLower
        + 680.0 * lowUpper
        + 3860.0 * lowLower
        + 2162400.0;
    // The factor of the high legs is 1.47e-08 here, which is 1e-08 + 4.7e-09; the midUpper and
    // midLower terms keep their values. High legs of 2000 and 3000 give the same result as 5000
    // and 0: with both low legs at 1000, either pair adds 1.47e-08 * 5000 * 7702400 = 566.1264. If
    // the two legs always share a fixed total, moving between them leaves the whole of den
    // unchanged.
    den[1] = 1e-08 * lowUpper * lowLower * midUpper
        + 2.3e-07 * lowUpper * lowLower * midLower
        + 1.47e-08 * lowUpper * lowLower * highLower
        + 1.47e-08 * lowUpper * lowLower * highUpper
        + 0.001126286 * lowUpper * lowLower
        + 6.8e-06 * lowUpper * midUpper
        + 0.0001564 * lowUpper * midLower
        + 9.996e-06 * lowUpper * highLower
        + 9.996e-06 * lowUpper * highUpper
        + 0.71963448 * lowUpper
        + 3.86e-05 * lowLower * midUpper
        + 0.0008878 * lowLower * midLower
        + 5.6742e-05 * lowLower * highLower
        + 5.6742e-05 * lowLower * highUpper
        + 1.15012048 * lowLower
        + 0.021624 * midUpper
        + 0.497352 * midLower
        + 0.03178728 * highLower
        + 0.03178728 * highUpper
        + 376.88728;
    // The factors on den[0] follow from the changed value: 1e-08 * 4.7e-09 gives 4.7e-17 for
    // midUpper with a high leg, and 2.2e-15 + 2.3e-07 * 4.7e-09 gives 3.281e-15 for midLower with
    // one. The midUpper * midLower terms don't involve it and match the Drive form. The closing
    // constant is the Drive one times 47/39, 0.0008656128 becoming 0.0010431744.
    den[2] = 2.2e-15 * lowUpper * lowLower * midUpper * midLower
        + 4.7e-17 * lowUpper * lowLower * midUpper * highLower
        + 4.7e-17 * lowUpper * lowLower * midUpper * highUpper
        + 1.094486e-11 * lowUpper * lowLower * midUpper
        + 3.281e-15 * lowUpper * lowLower * midLower * highLower
        + 3.281e-15 * lowUpper * lowLower * midLower * highUpper
        + 1.2672778e-10 * lowUpper * lowLower * midLower
        + 1.5985328e-11 * lowUpper * lowLower * highLower
        + 1.5985328e-11 * lowUpper * lowLower * highUpper
        + 1.03007436e-07 * lowUpper * lowLower
        + 1.496e-12 * lowUpper * midUpper * midLower
        + 3.196e-14 * lowUpper * midUpper * highLower
        + 3.196e-14 * lowUpper * midUpper * highUpper
        + 6.9801048e-09 * lowUpper * midUpper
        + 2.23108e-12 * lowUpper * midLower * highLower
        + 2.23108e-12 * lowUpper * midLower * highUpper
        + 7.55396904e-08 * lowUpper * midLower
        + 1.019029504e-08 * lowUpper * highLower
        + 1.019029504e-08 * lowUpper * highUpper
        + 3.266991184e-05 * lowUpper
        + 8.492e-12 * lowLower * midUpper * midLower
        + 1.8142e-13 * lowLower * midUpper * highLower
        + 1.8142e-13 * lowLower * midUpper * highUpper
        + 1.12849648e-08 * lowLower * midUpper
        + 1.266466e-11 * lowLower * midLower * highLower
        + 1.266466e-11 * lowLower * midLower * highUpper
        + 9.22714704e-08 * lowLower * midLower
        + 1.647028304e-08 * lowLower * highLower
        + 1.647028304e-08 * lowLower * highUpper
        + 5.893926384e-05 * lowLower
        + 4.75728e-09 * midUpper * midLower
        + 1.016328e-10 * midUpper * highLower
        + 1.016328e-10 * midUpper * highUpper
        + 3.7688728e-06 * midUpper
        + 7.0948344e-09 * midLower * highLower
        + 7.0948344e-09 * midLower * highUpper
        + 3.07336744e-05 * midLower
        + 5.5074968e-06 * highLower
        + 5.5074968e-06 * highUpper
        + 0.0010431744;
    // The single-leg terms are those of the Drive form times 47/39, for example 8.656128e-12
    // becoming 1.0431744e-11, while longer products mostly grow by other ratios. The factor of
    // midUpper * midLower with a high leg is 2.2e-15 * 4.7e-09 = 1.034e-23. With all legs at 1000,
    // the terms that carry it times den[0] add up to 1.034e-23 * 7702400 * 2e9, about 1.593e-07.
    den[3] = 1.034e-23 * lowUpper * lowLower * midUpper * midLower * highLower
        + 1.034e-23 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 1.1978692e-18 * lowUpper * lowLower * midUpper * midLower
        + 5.095928e-20 * lowUpper * lowLower * midUpper * highLower
        + 5.095928e-20 * lowUpper * lowLower * midUpper * highUpper
        + 9.5302576e-16 * lowUpper * lowLower * midUpper
        + 1.76835144e-18 * lowUpper * lowLower * midLower * highLower
        + 1.76835144e-18 * lowUpper * lowLower * midLower * highUpper
        + 7.44780328e-15 * lowUpper * lowLower * midLower
        + 1.342439184e-15 * lowUpper * lowLower * highLower
        + 1.342439184e-15 * lowUpper * lowLower * highUpper
        + 2.382697424e-12 * lowUpper * lowLower
        + 7.0312e-21 * lowUpper * midUpper * midLower * highLower
        + 7.0312e-21 * lowUpper * midUpper * midLower * highUpper
        + 7.12823056e-16 * lowUpper * midUpper * midLower
        + 3.24790304e-17 * lowUpper * midUpper * highLower
        + 3.24790304e-17 * lowUpper * midUpper * highUpper
        + 2.890103904e-13 * lowUpper * midUpper
        + 1.0507655392e-15 * lowUpper * midLower * highLower
        + 1.0507655392e-15 * lowUpper * midLower * highUpper
        + 2.5866072832e-12 * lowUpper * midLower
        + 3.898505824e-13 * lowUpper * highLower
        + 3.898505824e-13 * lowUpper * highUpper
        + 8.13676032e-11 * lowUpper
        + 3.99124e-20 * lowLower * midUpper * midLower * highLower
        + 3.99124e-20 * lowLower * midUpper * midLower * highUpper
        + 8.37092256e-16 * lowLower * midUpper * midLower
        + 5.22303104e-17 * lowLower * midUpper * highLower
        + 5.22303104e-17 * lowLower * midUpper * highUpper
        + 5.517039104e-13 * lowLower * midUpper
        + 1.2285357792e-15 * lowLower * midLower * highLower
        + 1.2285357792e-15 * lowLower * midLower * highUpper
        + 2.2928486432e-12 * lowLower * midLower
        + 7.764210624e-13 * lowLower * highLower
        + 7.764210624e-13 * lowLower * highUpper
        + 1.530858432e-10 * lowLower
        + 2.2359216e-17 * midUpper * midLower * highLower
        + 2.2359216e-17 * midUpper * midLower * highUpper
        + 2.69648016e-13 * midUpper * midLower
        + 1.738624e-14 * midUpper * highLower
        + 1.738624e-14 * midUpper * highUpper
        + 1.0431744e-11 * midUpper
        + 3.97002224e-13 * midLower * highLower
        + 3.97002224e-13 * midLower * highUpper
        + 8.2149984e-11 * midLower
        + 1.0431744e-11 * highLower
        + 1.0431744e-11 * highUpper;
    // The products of just two legs are the Drive ones times 47/39, as 4.64184864e-18 for lowUpper
    // * lowLower becoming 5.59402272e-18 shows. With both low legs at 0 and the other four at
    // 1000, the last five terms give 2.390608e-12 + 2.1515472e-12 = 4.5421552e-12. Without
    // midLower those five vanish as well.
    den[4] = 5.5240416e-27 * lowUpper * lowLower * midUpper * midLower * highLower
        + 5.5240416e-27 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 6.41559072e-23 * lowUpper * lowLower * midUpper * midLower
        + 4.18752704e-24 * lowUpper * lowLower * midUpper * highLower
        + 4.18752704e-24 * lowUpper * lowLower * midUpper * highUpper
        + 2.106069344e-20 * lowUpper * lowLower * midUpper
        + 9.055077632e-23 * lowUpper * lowLower * midLower * highLower
        + 9.055077632e-23 * lowUpper * lowLower * midLower * highUpper
        + 3.817744672e-20 * lowUpper * lowLower * midLower
        + 2.799345664e-20 * lowUpper * lowLower * highLower
        + 2.799345664e-20 * lowUpper * lowLower * highUpper
        + 5.59402272e-18 * lowUpper * lowLower
        + 3.278226688e-24 * lowUpper * midUpper * midLower * highLower
        + 3.278226688e-24 * lowUpper * midUpper * midLower * highUpper
        + 2.0586049088e-20 * lowUpper * midUpper * midLower
        + 1.18226432e-21 * lowUpper * midUpper * highLower
        + 1.18226432e-21 * lowUpper * midUpper * highUpper
        + 7.09358592e-19 * lowUpper * midUpper
        + 2.8050831232e-20 * lowUpper * midLower * highLower
        + 2.8050831232e-20 * lowUpper * midLower * highUpper
        + 6.303381312e-18 * lowUpper * midLower
        + 7.09358592e-19 * lowUpper * highLower
        + 7.09358592e-19 * lowUpper * highUpper
        + 3.756348288e-24 * lowLower * midUpper * midLower * highLower
        + 3.756348288e-24 * lowLower * midUpper * midLower * highUpper
        + 2.0107927488e-20 * lowLower * midUpper * midLower
        + 2.37756832e-21 * lowLower * midUpper * highLower
        + 2.37756832e-21 * lowLower * midUpper * highUpper
        + 1.426540992e-18 * lowLower * midUpper
        + 2.8768013632e-20 * lowLower * midLower * highLower
        + 2.8768013632e-20 * lowLower * midLower * highUpper
        + 5.586198912e-18 * lowLower * midLower
        + 1.426540992e-18 * lowLower * highLower
        + 1.426540992e-18 * lowLower * highUpper
        + 1.195304e-21 * midUpper * midLower * highLower
        + 1.195304e-21 * midUpper * midLower * highUpper
        + 7.171824e-19 * midUpper * midLower
        + 7.171824e-19 * midLower * highLower
        + 7.171824e-19 * midLower * highUpper;
    // Every term is the Drive term times 47/39: 4.04673984e-26 becomes 4.87684032e-26 and
    // 2.253478656e-31 becomes 2.715730688e-31. num[5] scales by the same factor, so for equal legs
    // the ratio of the two fifth-order entries is the same in both networks.
    den[5] = 2.715730688e-31 * lowUpper * lowLower * midUpper * midLower * highLower
        + 2.715730688e-31 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 1.759487488e-28 * lowUpper * lowLower * midUpper * midLower
        + 8.1280672e-29 * lowUpper * lowLower * midUpper * highLower
        + 8.1280672e-29 * lowUpper * lowLower * midUpper * highUpper
        + 4.87684032e-26 * lowUpper * lowLower * midUpper
        + 1.922048832e-28 * lowUpper * lowLower * midLower * highLower
        + 1.922048832e-28 * lowUpper * lowLower * midLower * highUpper
        + 4.87684032e-26 * lowUpper * lowLower * midLower
        + 4.87684032e-26 * lowUpper * lowLower * highLower
        + 4.87684032e-26 * lowUpper * lowLower * highUpper
        + 8.1280672e-29 * lowUpper * midUpper * midLower * highLower
        + 8.1280672e-29 * lowUpper * midUpper * midLower * highUpper
        + 4.87684032e-26 * lowUpper * midUpper * midLower
        + 4.87684032e-26 * lowUpper * midLower * highLower
        + 4.87684032e-26 * lowUpper * midLower * highUpper
        + 8.1280672e-29 * lowLower * midUpper * midLower * highLower
        + 8.1280672e-29 * lowLower * midUpper * midLower * highUpper
        + 4.87684032e-26 * lowLower * midUpper * midLower
        + 4.87684032e-26 * lowLower * midLower * highLower
        + 4.87684032e-26 * lowLower * midLower * highUpper;
    // Same as in the Drive form, so equal low legs give both networks the same steady-state gain.
    // With lowLower at 0 the ratio to den[0] shortens to lowUpper / (lowUpper + 3180); 10000 gives
    // 10000 / 13180, about 0.759.
    num[0] = lowUpper * lowLower
        + 680.0 * lowUpper
        + 680.0 * lowLower;
    // The highLower terms are 4.7e-09 times 1, 680, 2860 and 1482400, for lowUpper * lowLower,
    // lowUpper, lowLower and no low leg; 2860 * 4.7e-09 is the 1.3442e-05. With all legs at 1000
    // they add up to 28.30528, while the highUpper terms give 1.47e-08 * 2360000 * 1000 = 34.692.
    // With both low legs at 0 just the last term is left, so this becomes the lowest num entry in
    // use.
    num[1] = 1e-08 * lowUpper * lowLower * midUpper
        + 2.3e-07 * lowUpper * lowLower * midLower
        + 4.7e-09 * lowUpper * lowLower * highLower
        + 1.47e-08 * lowUpper * lowLower * highUpper
        + 7.8246e-05 * lowUpper * lowLower
        + 6.8e-06 * lowUpper * midUpper
        + 0.0001564 * lowUpper * midLower
        + 3.196e-06 * lowUpper * highLower
        + 9.996e-06 * lowUpper * highUpper
        + 0.00696728 * lowUpper
        + 6.8e-06 * lowLower * midUpper
        + 0.0001564 * lowLower * midLower
        + 1.3442e-05 * lowLower * highLower
        + 9.996e-06 * lowLower * highUpper
        + 0.05320728 * lowLower
        + 0.00696728 * highLower;
    // The shared single-leg coefficient is 1.0431744e-06 here, again on lowUpper, lowLower and
    // highLower, and again a thousandth of the constant in den[2]. highUpper has no term of its
    // own and none with just lowUpper: alone with a low leg it appears with lowLower, as
    // 6.79728e-10.
    num[2] = 2.2e-15 * lowUpper * lowLower * midUpper * midLower
        + 4.7e-17 * lowUpper * lowLower * midUpper * highLower
        + 4.7e-17 * lowUpper * lowLower * midUpper * highUpper
        + 7.8246e-13 * lowUpper * lowLower * midUpper
        + 3.281e-15 * lowUpper * lowLower * midLower * highLower
        + 3.281e-15 * lowUpper * lowLower * midLower * highUpper
        + 1.949258e-11 * lowUpper * lowLower * midLower
        + 3.272328e-12 * lowUpper * lowLower * highLower
        + 9.996e-13 * lowUpper * lowLower * highUpper
        + 2.230808e-09 * lowUpper * lowLower
        + 1.496e-12 * lowUpper * midUpper * midLower
        + 3.196e-14 * lowUpper * midUpper * highLower
        + 3.196e-14 * lowUpper * midUpper * highUpper
        + 6.96728e-11 * lowUpper * midUpper
        + 2.23108e-12 * lowUpper * midLower * highLower
        + 2.23108e-12 * lowUpper * midLower * highUpper
        + 2.6197544e-09 * lowUpper * midLower
        + 2.00785504e-09 * lowUpper * highLower
        + 1.0431744e-06 * lowUpper
        + 1.496e-12 * lowLower * midUpper * midLower
        + 1.3442e-13 * lowLower * midUpper * highLower
        + 3.196e-14 * lowLower * midUpper * highUpper
        + 5.320728e-10 * lowLower * midUpper
        + 6.08366e-12 * lowLower * midLower * highLower
        + 2.23108e-12 * lowLower * midLower * highUpper
        + 1.32549544e-08 * lowLower * midLower
        + 3.27986304e-09 * lowLower * highLower
        + 6.79728e-10 * lowLower * highUpper
        + 1.0431744e-06 * lowLower
        + 6.96728e-11 * midUpper * highLower
        + 2.6197544e-09 * midLower * highLower
        + 1.0431744e-06 * highLower;
    // The two-leg products are the Drive ones times 47/39. The sum lowUpper + lowLower + highLower
    // is multiplied by 1.0431744e-14 * midUpper and by 8.2149984e-14 * midLower, so equal
    // coefficients on separate lines belong together, and changing one of them alone would break
    // that balance.
    num[3] = 1.034e-23 * lowUpper * lowLower * midUpper * midLower * highLower
        + 1.034e-23 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 1.721412e-19 * lowUpper * lowLower * midUpper * midLower
        + 3.272328e-20 * lowUpper * lowLower * midUpper * highLower
        + 3.196e-21 * lowUpper * lowLower * midUpper * highUpper
        + 2.230808e-17 * lowUpper * lowLower * midUpper
        + 6.6274344e-19 * lowUpper * lowLower * midLower * highLower
        + 2.38618e-19 * lowUpper * lowLower * midLower * highUpper
        + 3.8278424e-16 * lowUpper * lowLower * midLower
        + 2.57162944e-16 * lowUpper * lowLower * highLower
        + 7.171824e-14 * lowUpper * lowLower
        + 7.0312e-21 * lowUpper * midUpper * midLower * highLower
        + 7.0312e-21 * lowUpper * midUpper * midLower * highUpper
        + 1.5328016e-17 * lowUpper * midUpper * midLower
        + 2.00785504e-17 * lowUpper * midUpper * highLower
        + 1.0431744e-14 * lowUpper * midUpper
        + 2.989520992e-16 * lowUpper * midLower * highLower
        + 1.05468e-17 * lowUpper * midLower * highUpper
        + 8.2149984e-14 * lowUpper * midLower
        + 7.09358592e-14 * lowUpper * highLower
        + 2.95724e-20 * lowLower * midUpper * midLower * highLower
        + 7.0312e-21 * lowLower * midUpper * midLower * highUpper
        + 1.17056016e-16 * lowLower * midUpper * midLower
        + 3.27986304e-17 * lowLower * midUpper * highLower
        + 2.17328e-18 * lowLower * midUpper * highUpper
        + 1.0431744e-14 * lowLower * midUpper
        + 4.612123392e-16 * lowLower * midLower * highLower
        + 1.6226024e-16 * lowLower * midLower * highUpper
        + 8.2149984e-14 * lowLower * midLower
        + 1.426540992e-13 * lowLower * highLower
        + 1.5328016e-17 * midUpper * midLower * highLower
        + 1.0431744e-14 * midUpper * highLower
        + 8.2149984e-14 * midLower * highLower;
    // The coefficient 7.171824e-22 occurs on six different three-leg products. Three of them are
    // midUpper * midLower times lowUpper, lowLower and highLower, which carries on the pattern of
    // num[2] and num[3]. With both low legs at 0 and the others at 1000 the entry is 7.171824e-13,
    // again about 0.158 of den[4].
    num[4] = 3.7869216e-27 * lowUpper * lowLower * midUpper * midLower * highLower
        + 7.0312e-28 * lowUpper * lowLower * midUpper * midLower * highUpper
        + 2.5874816e-24 * lowUpper * lowLower * midUpper * midLower
        + 2.57162944e-24 * lowUpper * lowLower * midUpper * highLower
        + 7.171824e-22 * lowUpper * lowLower * midUpper
        + 2.708400832e-23 * lowUpper * lowLower * midLower * highLower
        + 1.05468e-24 * lowUpper * lowLower * midLower * highUpper
        + 7.171824e-22 * lowUpper * lowLower * midLower
        + 4.87684032e-21 * lowUpper * lowLower * highLower
        + 2.096985088e-24 * lowUpper * midUpper * midLower * highLower
        + 7.171824e-22 * lowUpper * midUpper * midLower
        + 7.09358592e-22 * lowUpper * midUpper * highLower
        + 5.586198912e-21 * lowUpper * midLower * highLower
        + 2.575106688e-24 * lowLower * midUpper * midLower * highLower
        + 4.781216e-25 * lowLower * midUpper * midLower * highUpper
        + 7.171824e-22 * lowLower * midUpper * midLower
        + 1.426540992e-21 * lowLower * midUpper * highLower
        + 6.303381312e-21 * lowLower * midLower * highLower
        + 7.171824e-22 * lowLower * midLower * highUpper
        + 7.171824e-22 * midUpper * midLower * highLower;
    // At 47/39 of the Drive values, like den[5]. With all legs at 1000 it is about 3.710e-16
    // against 2.079e-15, the same ratio of about 0.178 as in the Drive form. Each coefficient is
    // smaller than the one on the same product in den[5], so the ratio stays below 1 for any legs
    // of zero or more that leave den[5] nonzero.
    num[5] = 1.759487488e-31 * lowUpper * lowLower * midUpper * midLower * highLower
        + 4.87684032e-29 * lowUpper * lowLower * midUpper * highLower
        + 4.87684032e-29 * lowUpper * lowLower * midLower * highLower
        + 4.87684032e-29 * lowUpper * midUpper * midLower * highLower
        + 4.87684032e-29 * lowLower * midUpper * midLower * highLower;
}
} // namespace CircuitForms
