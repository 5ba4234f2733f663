#pragma once

#include "modules/amps/brisane/BrisaneStages.h"

#include <span>

// The order-5 tone stacks of the Brisane II: a 1 MOhm Low pot with wiper (A
// and B = 1 - A on either side of it), a 25 kOhm Mid pot as a variable
// resistor (M) and a 1 MOhm High pot with wiper (H and G = 1 - H). Every
// coefficient is a sum of terms, each a constant times a product of these
// fractions; the two stacks share the terms and differ in the constants.
namespace BrisaneIIToneStackTerms
{
// The fractions a term multiplies, as bits.
inline constexpr unsigned one = 0, A = 1, B = 2, M = 4, H = 8, G = 16;

struct Term
{
    char side; // 'a' denominator, 'b' numerator
    int power; // of s
    unsigned fractions;
    double cleanLead, leadBoost;
};

std::span<const Term> terms();

// The pot fractions of the knob values (clamped to 0..1 before).
struct Fractions
{
    double a, b, m, h, g;
};
Fractions fractionsOf (float low, float mid, float high);

// den and num: 6 each, ascending powers of s.
void analog (bool leadBoost, float low, float mid, float high, double* den, double* num);
} // namespace BrisaneIIToneStackTerms

template <bool leadBoost>
class BrisaneIIToneStack : public ModSZBase5yTII
{
public:
    BrisaneIIToneStack() { reset(); }

    void setLow (float v) { low = BrisaneKnob::take (v, low); }
    void setMid (float v) { mid = BrisaneKnob::take (v, mid); }
    void setHigh (float v) { high = BrisaneKnob::take (v, high); }

    void calc() override
    {
        preCalc();
        double den[6], num[6];
        BrisaneIIToneStackTerms::analog (leadBoost, low, mid, high, den, num);
        StageLaws::setAnalog (*this, den, num, 5);
    }

private:
    float low = 0.5f, mid = 0.5f, high = 0.5f;
};

using BrisaneIICleanLeadTS = BrisaneIIToneStack<false>;
using BrisaneIILeadBoostTS = BrisaneIIToneStack<true>;
