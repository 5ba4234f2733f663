// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#pragma once

// H(s) of each network: den and num, order + 1 coefficients each in
// ascending powers of s, as polynomials in the pot-leg resistances (Ohm,
// 0 for a leg at its end). A factor common to both is left in.
namespace CircuitForms
{
// Tone stack whose treble wiper W feeds a master pot (output O) with a
// presence branch, a pot and 470 pF, across the master's upper leg.
struct JCTSPresenceMasterLegs
{
    double low; // bass pot, X-Y with the fixed 1 kOhm
    double mid; // mid pot, Y-G
    double highLower; // treble pot, wiper W to X
    double highUpper; // treble pot, T to wiper W
    double presence; // presence pot, W-Q
    double masterLower; // master pot, O-G
    double masterUpper; // master upper leg with its fixed 100 kOhm, W-O
};
inline constexpr int jcTSPresenceMasterOrder = 4;
void jcTSPresenceMaster (const JCTSPresenceMasterLegs& legs, double* den, double* num);

} // namespace CircuitForms
