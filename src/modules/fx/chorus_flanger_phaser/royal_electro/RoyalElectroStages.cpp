/*
 * Turns Feedback into the regeneration filters' analogue transfer functions. Both design functions
 * split a 10 kOhm pot by one shared taper and keep no state. Each calc hands the polynomials to
 * its base class, so set values must come first.
 */
#include "modules/fx/chorus_flanger_phaser/royal_electro/RoyalElectroStages.h"

#include "modules/frame/StageLaws.h"

float RoyalElectroLaws::feedbackTaper (float feedback)
{
    return StageLaws::reverseAudioTaper (feedback);
}

void RoyalFeedbackFilter::design (float value, double (&den)[4], double (&num)[4])
{
    const double w = (double) RoyalElectroLaws::feedbackTaper (value);
    // At Feedback 0.5, w = 0.9 gives ra = 1000 and rb = 9000 ohms; their sum stays 10000.
    const double ra = (1.0 - w) * 10000.0, rb = 10000.0 - ra;
    constexpr double c1 = 2.2e-9, c2 = 4.7e-8, c3 = 2.2e-7;
    constexpr double r1 = 470.0, r2 = 10000.0, r3 = 100000.0;
    den[0] = 1.0;
    den[1] = c2 * ra + c3 * ra + c1 * rb + c2 * rb + c3 * rb + c3 * r2 + c1 * r3 + c2 * r1;
    den[2] = (c1 * c2 + c1 * c3) * ra * rb + (c1 * c2 * r3 + c2 * c3 * r1 + c1 * c3 * r3 + c2 * c3 * r2) * ra
             + (c1 * c2 * r1 + c1 * c2 * r3 + c1 * c3 * r2 + c2 * c3 * r2 + c1 * c3 * r3 + c2 * c3 * r1) * rb
             + c1 * c3 * r2 * r3 + c2 * c3 * r1 * r2 + c1 * c2 * r1 * r3;
    den[3] = c1 * c2 * c3
             * (r2 * ra * rb + r1 * ra * rb + r2 * r3 * ra + r1 * r3 * ra + r1 * r2 * rb + r2 * r3 * rb + r1 * r3 * rb
                + r1 * r2 * r3);
    num[0] = 0.0;
    num[1] = 0.0;
    // Both nonzero terms scale with rb, so at Feedback 0 (rb = 0) the numerator vanishes and the
    // filter settles to silence.
    num[2] = c1 * c3 * r3 * rb;
    num[3] = c1 * c2 * c3 * r1 * r3 * rb;
}

void RoyalFeedbackFilter::calc()
{
    double den[4], num[4];
    design (feedback, den, num);
    setCoeffs (den, num);
}

void ElectroFeedbackPreEmphasis::design (float value, float trimValue, double (&den)[3], double (&num)[3])
{
    const double w = (double) RoyalElectroLaws::feedbackTaper (value);
    const double ra = (1.0 - w) * 10000.0, rb = 10000.0 - ra, rt = (1.0 - (double) trimValue) * 100000.0;
    den[0] = 1.0;
    den[1] = 3.3e-05 * (ra + rt) + 3.3e-05 * rb + 0.002244 + 2.244;
    den[2] = 7.4052e-08 * (ra + rt) + 7.4052e-08 * rb;
    num[0] = 1.0;
    num[1] = 3.3e-05 * rb + 0.002244;
    // Over den[2] this is rb / (ra + rb + rt), the high-frequency gain: at Feedback 0.5, 0.9 with
    // trim 1 but about 0.08 with trim 0.
    num[2] = 7.4052e-08 * rb;
}

void ElectroFeedbackPreEmphasis::calc()
{
    double den[3], num[3];
    design (feedback, trim, den, num);
    setCoeffs (den, num);
}
