// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#pragma once

// H(s) of each network: den and num, order + 1 coefficients each in
// ascending powers of s, as polynomials in the pot-leg resistances (Ohm,
// 0 for a leg at its end). A factor common to both is left in.
namespace CircuitForms
{
// Tone stack with both slope capacitors from one 47 kOhm slope node, a
// 47 kOhm mid junction to ground and a 1 MOhm master on the treble wiper
// loaded by 2.2 MOhm.
struct NNTTSMasterLegs
{
    double low; // bass pot as a variable resistor, B-J
    double midLower; // mid pot, wiper M to ground
    double midUpper; // mid pot, J to wiper M
    double highLower; // treble pot, wiper W to its bottom B
    double highUpper; // treble pot, top T to wiper W
    double masterLower; // master pot, O-G (the upper leg is 1 MOhm less this)
};
inline constexpr int nntTSMasterOrder = 3;
void nntTSMaster (const NNTTSMasterLegs& legs, double* den, double* num);

// Tone stack with both slope capacitors from one 33 kOhm slope node, the
// mid pot's top on the bass pot and a 1 MOhm master on the treble wiper
// loaded by 2.2 MOhm.
struct NNTBTSMasterLegs
{
    double low; // bass pot as a variable resistor, B-J
    double midLower; // mid pot, wiper M to ground
    double midUpper; // mid pot, J to wiper M
    double highLower; // treble pot, wiper W to its bottom B
    double highUpper; // treble pot, top T to wiper W
    double masterLower; // master pot, O-G (the upper leg is 1 MOhm less this)
};
inline constexpr int nntBTSMasterOrder = 3;
void nntBTSMaster (const NNTBTSMasterLegs& legs, double* den, double* num);

// Tone stack as nntTSMaster's with a 470 pF treble capacitor and 1 MOhm from
// the treble wiper to ground.
struct NNTB3TSMasterLegs
{
    double low; // bass pot as a variable resistor, B-J
    double midLower; // mid pot, wiper M to ground
    double midUpper; // mid pot, J to wiper M
    double highLower; // treble pot, wiper W to its bottom B
    double highUpper; // treble pot, top T to wiper W
    double masterLower; // master pot, O-G (the upper leg is 1 MOhm less this)
};
inline constexpr int nntB3TSMasterOrder = 3;
void nntB3TSMaster (const NNTB3TSMasterLegs& legs, double* den, double* num);

} // namespace CircuitForms
