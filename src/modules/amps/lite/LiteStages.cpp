/*
 * Computes the analog transfer functions of the Lite's knob and channel dependent networks, as
 * coefficients in ascending powers of s. Each calc reads the values its setters stored, has the
 * static analog function fill den and num, and passes them to the filter base. The setters only
 * store, so a change takes effect at the next calc.
 */
#include "modules/amps/lite/LiteStages.h"

void LiteGain::analog (int channel, float gain, double* den, double* num)
{
    // Cubing gives channels 1 and 2 a slower start: knob 0.5 becomes 0.125, so G is 125 kOhm and H
    // 875 kOhm.
    const float g = channel == 0 ? gain : gain * gain * gain;
    const double G = (double) (g * 1e6f), H = (double) ((1.0f - g) * 1e6f);
    den[0] = 1e6 + G;
    num[0] = 0.0;
    num[1] = 4.7e-4 * G;
    // With a single capacitor the network is first order. The s squared terms are still written as
    // zero because calc hands over order 2.
    if (channel == 2)
    {
        den[1] = 4.7e-4 * G + 4.7e-4 * H + 4.7e-10 * G * H;
        den[2] = 0.0;
        num[2] = 0.0;
        return;
    }
    // The factors are capacitor sums times the 1 MOhm in den[0]: 470 pF + 151 pF gives 6.21e-4,
    // 470 pF + 220 pF gives 6.9e-4.
    den[1] = 6.21e-4 * G + 6.9e-4 * H + 6.9e-10 * G * H;
    den[2] = 2.0759e-13 * G * H;
    num[2] = 1.034e-13 * G * H;
}

void LiteGain::calc()
{
    double den[3], num[3];
    analog (channel, gain, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}

void LitePostGain::analog (int channel, double* den, double* num)
{
    // No knob acts here; only the channel selects the capacitor.
    const double c = channel == 1 ? 470e-12 : 3.3e-9;
    den[0] = 1.0;
    den[1] = 2.2e6 * c + 1e6 * c + 7.55e-12 * 1e6;
    den[2] = 7.55e-12 * c * 2.2e6 * 1e6;
    num[0] = 0.0;
    num[1] = 1e6 * c;
    num[2] = 0.0;
}

void LitePostGain::calc()
{
    double den[3], num[3];
    analog (channel, den, num);
    setCoeffs (den, num);
}

LiteTonestack::Pots LiteTonestack::potsOf (float bass, float middle, float treble)
{
    // The two treble parts add up to 220 kOhm. Bass 0.5 gives 250 kOhm through the square.
    return { (double) (220000.0f * treble), (double) (220000.0f * (1.0f - treble)), (double) (1e6f * bass * bass),
             (double) (10000.0f * middle) };
}

void LiteTonestack::analog (float bassKnob, float middleKnob, float trebleKnob, double* den, double* num)
{
    const auto p = potsOf (bassKnob, middleKnob, trebleKnob);
    const double T = p.treble, U = p.trebleRest, B = p.bass, M = p.middle;
    constexpr double c1 = 4.7e-10, c2 = 1e-7, c3 = 2.2e-8, r4 = 47000.0;
    den[0] = 1.0;
    den[1] = (c2 + c3) * r4 + (c1 + c2) * B + (c1 + c2 + c3) * M + c1 * (T + U);
    den[2] = r4 * (c1 * c2 + c1 * c3 + c2 * c3) * B + c1 * (c2 + c3) * r4 * (M + T + U) + c3 * (c1 + c2) * B * M
             + c1 * c2 * B * (T + U) + c1 * (c2 + c3) * M * (T + U);
    // Bass at 0 makes both cubic terms vanish, leaving a second-order network. With all three
    // knobs at 0 the whole numerator is zero and the stage is silent.
    den[3] = c1 * c2 * c3 * r4 * B * (M + T + U) + c1 * c2 * c3 * B * M * (T + U);
    num[0] = 0.0;
    num[1] = (c1 + c2) * B + (c1 + c2 + c3) * M + c1 * T;
    num[2] = c1 * (c2 + c3) * r4 * (B + M + T) + c3 * (c1 + c2) * B * M + c1 * c2 * B * (T + U)
             + c1 * (c2 + c3) * M * (T + U);
    num[3] = c1 * c2 * c3 * r4 * B * (M + T) + c1 * c2 * c3 * B * M * (T + U);
}

void LiteTonestack::calc()
{
    double den[4], num[4];
    analog (bass, middle, treble, den, num);
    StageLaws::setAnalog (*this, den, num, 3);
}

LitePresence::Pots LitePresence::potsOf (float presence)
{
    // Presence 0.25 gives q = 0.5, two halves of 12.5 kOhm.
    const float q = std::sqrt (presence);
    return { (double) (25000.0f * q), (double) (25000.0f * (1.0f - q)) };
}

void LitePresence::analog (float presence, double* den, double* num)
{
    const auto p = potsOf (presence);
    den[0] = 1.0;
    den[1] = 1.15e-3 + 1e-7 * p.ra + 1.1e-7 * p.rb;
    den[2] = 3.196e-7 + 6.8e-11 * p.ra + 7.27e-11 * p.rb + 1e-15 * p.ra * p.rb;
    num[0] = 0.0;
    num[1] = 4.7e-4 + 1e-7 * p.ra + 1e-7 * p.rb;
    // Differs from den[2] only in the rb factor, so the gain at high frequencies is 1 at full
    // presence and falls to about 0.2 at zero.
    num[2] = 3.196e-7 + 6.8e-11 * p.ra + 4.7e-12 * p.rb + 1e-15 * p.ra * p.rb;
}

void LitePresence::calc()
{
    double den[3], num[3];
    analog (presence, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}
