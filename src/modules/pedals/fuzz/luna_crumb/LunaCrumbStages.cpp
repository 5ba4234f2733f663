/*
 * Holds the component values of the circuit variants, the formulas that turn them into filter
 * polynomials, and the hand-over of new settings to the playing chain. The setters fill one set of
 * inputs, and publish() sends it whole through a triple buffer. At a block start take() fetches
 * the newest set, and apply() compares it with the live one to recompute only the stages it
 * affects. A rebuild goes through sendValues() and onCalc() instead, which bring the stored,
 * published and live sets into step.
 */
#include "modules/pedals/fuzz/luna_crumb/LunaCrumbStages.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

QORBIT_CHAIN_FORMS (OversampledChain<LunaCrumbAllStages>)

namespace LunaCrumbCircuit
{
// input (Ri, Rf, Ci, Cf), sustain Rs and C, clip 1, clip 2, tone R1, R4, C1
// and C2, output (Ri, Rf, Ci, Cf), level C.
const std::array<Variant, variants> variantTable { {
    { { 36000, 378000, 1.112e-6, 5.15e-10 }, 1000, 6.8e-7, { 10000, 210000, 1.141e-6, 5.23e-10 },
      { 10000, 298000, 1.391e-6, 5.27e-10 }, 27000, 27000, 4e-9, 1e-8, { 2000, 8744, 2.478e-5, 1e-12 }, 6.8e-7 },
    { { 33000, 331000, 1.17e-7, 5.14e-10 }, 1000, 1e-7, { 8200, 194000, 1.83e-7, 5.22e-10 },
      { 8200, 223000, 1.7e-7, 5.22e-10 }, 33000, 33000, 4e-9, 1e-8, { 2000, 8162, 3.606e-6, 1e-12 }, 1e-7 },
    { { 33000, 318000, 5.52e-7, 4.84e-10 }, 1200, 4.7e-7, { 7500, 209000, 8.24e-7, 4.91e-10 },
      { 7500, 185000, 9.3e-8, 4.91e-10 }, 33000, 33000, 4e-9, 1.2e-8, { 2000, 8559, 1.752e-5, 1e-12 }, 4.7e-7 },
    { { 33000, 318000, 1.26e-5, 2.28e-10 }, 820, 1.2e-7, { 10000, 201000, 2.14e-7, 7.14e-10 },
      { 10000, 212000, 1.7e-5, 7.14e-10 }, 33000, 33000, 4e-9, 6.8e-9, { 2000, 7054, 4.42e-6, 1e-12 }, 1e-5 },
    { { 39000, 339000, 1.14e-7, 5.14e-10 }, 1000, 1e-6, { 8200, 235000, 1.615e-6, 5.22e-10 },
      { 8200, 235000, 1.615e-6, 5.22e-10 }, 39000, 22000, 4e-9, 1e-8, { 2000, 8800, 3.53e-6, 1e-12 }, 1e-6 },
    { { 39000, 263000, 1.38e-7, 5.05e-10 }, 1000, 1e-7, { 10000, 142000, 2.49e-7, 5.2e-10 },
      { 10000, 142000, 2.49e-7, 5.2e-10 }, 20000, 22000, 3.4e-9, 1e-8, { 2000, 7184, 4e-6, 1e-12 }, 1e-7 },
    { { 39000, 362000, 1.18e-6, 4.84e-10 }, 1800, 1e-6, { 10000, 131000, 2.6e-6, 5.18e-10 },
      { 10000, 131000, 2.6e-6, 5.18e-10 }, 22000, 22000, 3.9e-9, 1e-8, { 2000, 7500, 3.94e-5, 1e-12 }, 1e-6 },
    { { 8200, 264000, 1.68e-7, 2.95e-10 }, 820, 1e-6, { 10000, 244000, 1.46e-7, 2.13e-10 },
      { 10000, 248000, 1.53e-7, 2.61e-10 }, 33000, 33000, 4.7e-9, 1e-8, { 2000, 7181, 3.61e-5, 1e-12 }, 1e-7 },
    { { 33000, 293000, 1.12e-7, 5.81e-10 }, 1000, 1e-7, { 8200, 168000, 1.78e-7, 5.96e-10 },
      { 8200, 212000, 1.53e-7, 5.9e-10 }, 39000, 39000, 3.3e-10, 1e-8, { 2000, 8620, 3.525e-6, 1e-12 }, 1e-7 },
    { { 47000, 232000, 1.06e-7, 1e-12 }, 1500, 1e-7, { 10000, 122000, 1.39e-7, 6.38e-10 },
      { 10000, 173000, 1.27e-7, 6.39e-10 }, 22000, 22000, 2.7e-9, 1e-8, { 2000, 7000, 2.57e-6, 1e-12 }, 1e-7 },
} };
} // namespace LunaCrumbCircuit

// The denominator is (1 + Ri Ci s)(1 + Rf Cf s) multiplied out, so each RC product sets one
// corner. For the first variant's input stage these are 0.040032 s (about 4 Hz) and 1.9467e-4 s
// (about 818 Hz), with a gain near -378000 / 36000 = -10.5 between them.
void LunaCrumbTransistorReplacedStage::design (const Components& c, double* den, double* num)
{
    den[0] = 1.0;
    den[1] = c.ri * c.ci + c.rf * c.cf;
    den[2] = c.ri * c.rf * c.ci * c.cf;
    num[0] = 0.0;
    num[1] = -c.rf * c.ci;
    num[2] = 0.0;
}

void LunaCrumbTransistorReplacedStage::calc()
{
    double den[3], num[3];
    design (components, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

// The gain well above the corner is num[1] / den[1]. With 100 kOhm legs and Rs = 1000 it is 1000 /
// 101000, about 0.01, at v = 0 and 51000 / 101000, about 0.5, at v = 0.5. Because both legs have
// the same full value, den[1] and so the corner stay put as the knob turns.
void LunaCrumbSustainStage::design (const Components& c, double v, double* den, double* num)
{
    den[0] = 1.0;
    den[1] = ((1.0 - v) * c.ra + v * c.rb + c.rs) * c.c;
    num[0] = 0.0;
    num[1] = (v * c.rb + c.rs) * c.c;
}

void LunaCrumbSustainStage::calc()
{
    double den[2], num[2];
    design (components, (double) sustain, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

// a and b are the pot's two parts, and the knob trades one for the other. In the first variant the
// gain at 0 Hz, num[0] / den[0], falls from 127000 / 154000 (0.82) at t = 0 to 27000 / 154000
// (0.18) at t = 1. The gain at the top end, b / (a + b), rises from 0 to 1 meanwhile.
void LunaCrumbToneStage::design (const Components& c, double t, double* den, double* num)
{
    const double a = (1.0 - t) * c.r2, b = t * c.r3;
    num[0] = c.r4 + a;
    num[1] = c.c1 * c.r4 * (c.r1 + a + b);
    num[2] = c.c1 * c.c2 * c.r1 * c.r4 * b;
    den[0] = c.r1 + c.r4 + a + b;
    den[1] = c.c2 * c.r1 * (a + b + c.r4) + c.c1 * c.r4 * (c.r1 + a + b);
    den[2] = c.c1 * c.c2 * c.r1 * c.r4 * (a + b);
}

void LunaCrumbToneStage::calc()
{
    double den[3], num[3];
    design (components, (double) tone, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

// With equal legs, den[1] is the full pot times C at every setting, and the gain above the corner
// is simply v: 0.5 at half way.
void LunaCrumbLevelStage::design (const Components& c, double v, double* den, double* num)
{
    den[0] = 1.0;
    den[1] = ((1.0 - v) * c.ra + v * c.rb) * c.c;
    num[0] = 0.0;
    num[1] = v * c.rb * c.c;
}

void LunaCrumbLevelStage::calc()
{
    double den[2], num[2];
    design (components, (double) level, den, num);
    StageLaws::setAnalog (*this, den, num, order);
}

// Copies the full set, not just the changed field, so the reader never combines knobs from
// different sets.
void LunaCrumbAllStages::publish()
{
    sets.back() = inputs;
    sets.publish();
}

void LunaCrumbAllStages::take()
{
    if (! sets.update())
        return;
    const Inputs next = sets.front();
    // The old live set must still be in place here: assigning it first would make both sides
    // equal, and no stage would recompute. Comparing with what plays, rather than with the last
    // set sent, also keeps changes from sets that were skipped in between.
    apply (next, &live);
    live = next;
}

// A null `from` means store only: components and knobs reach the stages, but no filter is
// recomputed.
void LunaCrumbAllStages::apply (const Inputs& to, const Inputs* from)
{
    using namespace LunaCrumbCircuit;
    // A variant outside 0..9 leaves the components as they are.
    const bool newType = ! from || to.type != from->type;
    if (newType && to.type >= 0 && to.type < variants)
    {
        const auto& v = variantTable[(size_t) to.type];
        const auto set = [] (LunaCrumbTransistorReplacedStage& s, const LunaCrumbTransistorReplacedStage::Components& c)
        { s.setValue (c.ri, c.rf, c.ci, c.cf); };
        set (input, v.input);
        // Both legs get the pot's full value; design() scales them by 1 - v and v, so together
        // they make up one pot.
        sustain.setValue (sustainPot, sustainPot, v.sustainRs, v.sustainC);
        set (clip1, v.clip1);
        set (clip2, v.clip2);
        tone.setValue (v.toneR1, tonePot, tonePot, v.toneR4, v.toneC1, v.toneC2);
        set (output, v.output);
        level.setValue (levelPot, levelPot, v.levelC);
    }
    sustain.setSustain (to.sustain);
    tone.setTone (to.tone);
    level.setLevel (to.level);
    if (! from)
        return;
    if (newType)
    {
        input.calc();
        clip1.calc();
        clip2.calc();
        output.calc();
    }
    // Each of these three stages depends on its own knob and on the variant's components. Moving
    // Sustain from 0.3 to 0.6 within one variant therefore recomputes this stage alone, while a
    // new variant recomputes all seven.
    if (newType || to.sustain != from->sustain)
        sustain.calc();
    if (newType || to.tone != from->tone)
        tone.calc();
    if (newType || to.level != from->level)
        level.calc();
}

void LunaCrumbAllStages::sendValues()
{
    apply (inputs, nullptr);
}

void LunaCrumbAllStages::onCalc()
{
    // Nothing plays during a rebuild: what is stored is what plays.
    publish();
    // Takes the set just published straight back out. An older set still waiting from before the
    // rebuild is replaced this way and can't bring back its values at the next block start.
    sets.update();
    live = inputs;
}

QORBIT_CHAIN_OBJECT (LunaCrumbAllStages)
