// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#include "modules/amps/saffrane/SaffraneCircuitForms.h"

namespace CircuitForms
{
void jcTSPresenceMaster (const JCTSPresenceMasterLegs& legs, double* den, double* num)
{
    const double low = legs.low;
    const double mid = legs.mid;
    const double highLower = legs.highLower;
    const double highUpper = legs.highUpper;
    const double presence = legs.presence;
    const double masterLower = legs.masterLower;
    const double masterUpper = legs.masterUpper;
    den[0] = low
        + mid
        + highLower
        + masterLower
        + masterUpper
        + 1000.0;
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
    num[0] = 0.0;
    num[1] = 8.215e-08 * low * masterLower
        + 1.2915e-07 * mid * masterLower
        + 1.5e-10 * highLower * masterLower
        + 8.215e-05 * masterLower;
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
} // namespace CircuitForms
