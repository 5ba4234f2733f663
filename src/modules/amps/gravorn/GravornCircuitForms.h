// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#pragma once

// H(s) of each network: den and num, order + 1 coefficients each in
// ascending powers of s, as polynomials in the pot-leg resistances (Ohm,
// 0 for a leg at its end). A factor common to both is left in.
namespace CircuitForms
{
// Three-knob tone stack (47 kOhm slope, 20 nF to bass and mid) whose treble
// wiper W feeds the master pot (output O, 10 pF to ground) and a shunt of
// 3 nF and 22 kOhm to ground.
struct GravornCRawVinTSLegs
{
    double low; // bass pot, B-D, with its 1 Ohm
    double mid; // mid pot, D-G
    double highLower; // treble pot, wiper W to B
    double highUpper; // treble pot, T to wiper W
    double masterLower; // master pot, O-G, with its 1 Ohm
    double masterUpper; // master pot, W-O, with its 1 Ohm
};
inline constexpr int gravornCRawVinTSOrder = 5;
void gravornCRawVinTS (const GravornCRawVinTSLegs& legs, double* den, double* num);

// Three-knob tone stack (47 kOhm slope, 20 nF to bass and mid) whose treble
// wiper W feeds the master pot (output O, 10 pF to ground) and a shunt of
// 3 nF and 22 kOhm with the presence pot to ground.
struct GravornCModTSLegs
{
    double low; // bass pot, B-D, with its 1 Ohm
    double mid; // mid pot, D-G
    double highLower; // treble pot, wiper W to B
    double highUpper; // treble pot, T to wiper W
    double masterLower; // master pot, O-G, with its 1 Ohm
    double masterUpper; // master pot, W-O, with its 1 Ohm
    double presence; // presence pot, in series with the shunt's 22 kOhm
};
inline constexpr int gravornCModTSOrder = 5;
void gravornCModTS (const GravornCModTSLegs& legs, double* den, double* num);

} // namespace CircuitForms
