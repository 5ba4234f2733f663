/*
 * Turns knob positions into analog transfer functions for those stages of the chain that follow a
 * knob. The free design functions are bound to their KnobStage types as template arguments, while
 * the tone stage, which has two knobs, runs its own design in calc. Both gain designs read one
 * taper, so a new Gain value needs both stages recalculated, as calcGain does.
 */
#include "modules/pedals/preamp/bass_thudrin/ThudrinPreampStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>

QORBIT_CHAIN_OBJECT (ThudrinPreampAllStages)
QORBIT_CHAIN_FORMS (OversampledChain<ThudrinPreampAllStages>)

void thudrinPreampPresenceDesign (float presence, double* den, double* num)
{
    const double p = (double) StageLaws::onTravel (presence);
    den[0] = 1.0;
    den[1] = 0.003233 - 0.00099 * p;
    den[2] = 2.2726e-6 - 2.16767e-6 * p - 1e-8 * p * p;
    den[3] = 2.2726e-11 * p - 2.2e-11 * p * p;
    num[0] = 0.0;
    num[1] = 0.0022;
    num[2] = 2.2726e-6 + 2.2e-8 * p;
    // Equal top terms hold the gain far above at 1. At p = 0 both vanish, the stage drops to
    // second order, and num[2] = den[2] = 2.2726e-6 takes over that role.
    num[3] = den[3];
}

float thudrinPreampGainTaper (float gain)
{
    // Past 1 the law would keep rising, and a t above 1.1 makes den[1] of the second gain stage
    // negative, an unstable pole.
    const float g = std::clamp (gain, 0.0f, 1.0f);
    return 1.0f + (std::pow (1.4938271f, 1.0f - g) - 1.0f) / -0.49382716f;
}

void thudrinPreampGainDesign (float gain, double* den, double* num)
{
    const double t = (double) thudrinPreampGainTaper (gain);
    den[0] = 1.0;
    den[1] = 0.022;
    num[0] = 0.0;
    num[1] = -(t * 100000.0 * 2.2e-6 + 0.0484);
}

void thudrinPreampPostGain1Design (float gain, double* den, double* num)
{
    const double t = (double) thudrinPreampGainTaper (gain);
    den[0] = 1.0;
    // The share of the pot not used by the first stage sits here, so gain and corner move
    // together. At t = 0.55 this is 0.121 and the gain -0.484 / 0.121 = -4; with -7.7 from the
    // first stage the pair gives 30.8.
    den[1] = (1.0 - t) * 100000.0 * 2.2e-6 + 0.022;
    num[0] = 0.0;
    num[1] = -0.484;
}

void thudrinPreampVolumeDesign (float volume, double* den, double* num)
{
    const double v = (double) StageLaws::onTravel (volume);
    den[0] = -1.01e9 - 1e9 * v;
    den[1] = -2.30106434e8 - 2.233564e8 * v + 2.247e8 * v * v;
    den[2] = -207137.4068 - 201046.7602 * v + 202993.98 * v * v;
    den[3] = -18.95892768 - 18.40131216 * v + 18.587184 * v * v;
    num[0] = 0.0;
    num[1] = 0.0;
    // Both numerator terms carry the factor 1 + 100 v, so at v = 0 the stage still passes signal.
    num[2] = 12655.104 + 1.2655104e6 * v;
    num[3] = 0.408918048 + 40.8918048 * v;
}

void ThudrinPreampToneStageV2::design (float lowKnob, float highKnob, double* a, double* b)
{
    const double l = (double) StageLaws::onTravel (lowKnob), h = (double) StageLaws::onTravel (highKnob);
    const double l2 = l * l, h2 = h * h;
    a[0] = 1.136356e16;
    a[1] = 1.41058596042e14 - 9.594e12 * h - 1.066e12 * h2 - 9.594e13 * l - 1.066e13 * l2;
    a[2] = 7.471829126392e10 - 6.1717041572e9 * h - 1.220054792e10 * h2 + 7.517377e9 * l - 1.9e10 * l * h
           + 9e9 * l * h2 - 1.8459847e10 * l2 + 9e9 * l2 * h + 1e9 * l2 * h2;
    a[3] = 1.3022739852968e7 - 2.732893812878e6 * h - 5.224865365896e6 * h2 + 8.33911221e6 * l
           - 7.6201422e6 * l * h + 2.7258e5 * l * h2 - 8.45683311e6 * l2 + 6.5599842e6 * l2 * h + 7.6362e5 * l2 * h2;
    a[4] = 673.7590958432 - 52.47530538169 * h - 425.0773763563 * h2 + 616.3681194 * l - 419.323806 * l * h
           - 58.254966 * l * h2 - 616.3681194 * l2 + 408.063546 * l2 * h + 69.515226 * l2 * h2;
    a[5] = 0.0075543958314 + 0.00447132538314 * h - 0.00447132538314 * h2 + 0.0074317716 * l
           + 0.00074317716 * l * h - 0.00074317716 * l * h2 - 0.0074317716 * l2 - 0.00074317716 * l2 * h
           + 0.00074317716 * l2 * h2;
    // Kept at exactly -a[0] with no knob term, which is what fixes the DC gain.
    b[0] = -1.136356e16;
    b[1] = -2.3798596042e13 - 1.1726e13 * h + 1.066e12 * h2 - 1.1726e14 * l + 1.066e13 * l2;
    b[2] = -4.537547603592e10 - 2.05779078428e10 * h + 2.20054792e9 * h2 - 1.9402317e10 * l - 2.1e10 * l * h
           + 1.1e10 * l * h2 + 8.459847e9 * l2 + 1.1e10 * l2 * h - 1e9 * l2 * h2;
    b[3] = -4.864122689546e6 - 1.2180397415122e7 * h + 4.188665365896e6 * h2 - 1.22459601e6 * l
           - 9.1521738e6 * l * h + 1.79982e6 * l * h2 + 1.10687511e6 * l2 + 8.0920158e6 * l2 * h - 7.6362e5 * l2 * h2;
    b[4] = -150.8007134601 - 910.3967146183 * h + 413.8171163563 * h2 - 110.1355794 * l - 561.516714 * l * h
           + 80.775486 * l * h2 + 110.1355794 * l2 + 550.256454 * l2 * h - 69.515226 * l2 * h2;
    // Factors into h (1 - h) times a term in l, so it is zero at both ends of High, where the
    // numerator falls to fourth order; a[5] stays positive throughout.
    b[5] = -0.00447132538314 * h + 0.00447132538314 * h2 - 0.00074317716 * l * h + 0.00074317716 * l * h2
           + 0.00074317716 * l2 * h - 0.00074317716 * l2 * h2;
}

void ThudrinPreampToneStageV2::calc()
{
    double den[6], num[6];
    design (low, high, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}
