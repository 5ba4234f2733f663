#pragma once

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <iterator>

// A fixed analogue network of order N: its polynomials in ascending powers
// of s, denominator first.
template <int N>
struct FixedAnalog
{
    double den[N + 1];
    double num[N + 1];
};

// How a fixed network reaches its filter: through the knob stages' law, or
// exactly as designed, for a network whose own highest pole lies near or
// beyond the law's 1 MHz leak pole (which the law would move).
enum class FixedLaw
{
    bounded,
    asDesigned
};

// A stage of a fixed network (a FixedAnalog, or anything with den and num of
// order + 1 coefficients): the design through the bilinear transform at the
// stage's rate. Silent until its first calc.
template <class Base, const auto& design, FixedLaw law = FixedLaw::bounded>
class FixedAnalogStage : public Base
{
public:
    FixedAnalogStage() { this->reset(); }

    void calc() override
    {
        double den[Base::order + 1], num[Base::order + 1];
        std::copy_n (std::begin (design.den), Base::order + 1, den);
        std::copy_n (std::begin (design.num), Base::order + 1, num);
        if constexpr (law == FixedLaw::asDesigned)
            this->setCoeffs (den, num);
        else
            StageLaws::setAnalog (*this, den, num, Base::order);
    }
};
