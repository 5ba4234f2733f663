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
struct SaffraneCTSPresenceMasterLegs
{
    double low; // bass pot, X-Y with the fixed 1 kOhm
    double mid; // mid pot, Y-G
    double highLower; // treble pot, wiper W to X
    double highUpper; // treble pot, T to wiper W
    double presence; // presence pot, W-Q
    double masterLower; // master pot, O-G
    double masterUpper; // master upper leg with its fixed 100 kOhm, W-O
};
inline constexpr int cTSPresenceMasterOrder = 4;
void cTSPresenceMaster (const SaffraneCTSPresenceMasterLegs& legs, double* den, double* num);

// Volume pot on the treble wiper W of a three-knob tone stack, a bright
// capacitor across its upper leg, 250 pF at the output.
struct SaffraneACleanGainTSLegs
{
    double low; // bass pot, B-D
    double mid; // mid pot, D-g
    double highLower; // treble pot, wiper W to B
    double highUpper; // treble pot, A to wiper W
    double gainLower; // volume pot, out-g
    double gainUpper; // volume pot, W-out
};
inline constexpr int aCleanGainTSOrder = 6;
void aCleanGainTS (const SaffraneACleanGainTSLegs& legs, double* den, double* num);

// Three-knob passive tone stack, 6.8 kOhm in series with its mid capacitor.
struct SaffraneALeadTSLegs
{
    double highUpper; // treble pot, A to wiper out
    double highLower; // treble pot, wiper out to B
    double bassMid; // bass pot and mid pot upper leg, B-M
    double mid; // mid pot lower leg, M-g
};
inline constexpr int aLeadTSOrder = 3;
void aLeadTS (const SaffraneALeadTSLegs& legs, double* den, double* num);

// Inverting tone stage around an ideal amplifier (X held at 0 V), in the
// scale where D0 = 18000 + rc + rd and N0 = -1e6.
struct SaffraneBTSLegs
{
    double ra; // low pot section and upper mid section, Q-R
    double rb; // lower mid section, R-S
    double rc; // low pot section, P-Q
    double rd; // high pot section, Q to the virtual ground X
    double re; // high pot section in the treble path
};
inline constexpr int bTSOrder = 6;
void bTS (const SaffraneBTSLegs& legs, double* den, double* num);

} // namespace CircuitForms
