// Written by tools/circuit-forms/circuit_forms.py: regenerate with the target
// regenerate_circuit_forms, never edit.
#pragma once

// H(s) of each network: den and num, order + 1 coefficients each in
// ascending powers of s, as polynomials in the pot-leg resistances (Ohm,
// 0 for a leg at its end). A factor common to both is left in.
namespace CircuitForms
{
// Passive three-knob network behind 1 k, 1.5 k and 680 Ohm in series, read
// at the high pot's wiper OUT; the two members differ in C1 alone.
struct MagnarchDriveToneStackLegs
{
    double lowUpper; // low pot, J3 to wiper LW
    double lowLower; // low pot, wiper LW to ground
    double midUpper; // mid pot upper leg with its fixed 100 Ohm, MT-MW
    double midLower; // mid pot, wiper MW to ground
    double highLower; // high pot, J3 to wiper OUT
    double highUpper; // high pot, wiper OUT to its free end TT
};
inline constexpr int magnarchDriveToneStackOrder = 5;
void magnarchDriveToneStack (const MagnarchDriveToneStackLegs& legs, double* den, double* num);

// Passive three-knob network behind 1 k, 1.5 k and 680 Ohm in series, read
// at the high pot's wiper OUT; the two members differ in C1 alone.
struct MagnarchGovernorToneStackLegs
{
    double lowUpper; // low pot, J3 to wiper LW
    double lowLower; // low pot, wiper LW to ground
    double midUpper; // mid pot upper leg with its fixed 100 Ohm, MT-MW
    double midLower; // mid pot, wiper MW to ground
    double highLower; // high pot, J3 to wiper OUT
    double highUpper; // high pot, wiper OUT to its free end TT
};
inline constexpr int magnarchGovernorToneStackOrder = 5;
void magnarchGovernorToneStack (const MagnarchGovernorToneStackLegs& legs, double* den, double* num);

} // namespace CircuitForms
