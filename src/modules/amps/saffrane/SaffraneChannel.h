#pragma once

#include "modules/frame/KnobChain.h"

// What every Saffrane channel amplifier shares: the knobs, stored by the
// setters (both channels) and handed to the stages that take them, made
// audible by a recalc of the knob (the playing channel) or a rebuild.
template <class Derived>
class SaffraneChannel : public KnobChain<Derived>
{
public:
    void setLow (float v) { this->setBass (v); }
    void setMid (float v) { this->setMiddle (v); }
    void setHigh (float v) { this->setTreble (v); }

    // The recalculations a knob asks for: each recomputes the stages the
    // knob reaches.
    void calcGain() { this->recalc (ChainKnob::gain); }
    void calcToneStack() { this->recalc (ChainKnob::tone); }
    void calcPresence() { this->recalc (ChainKnob::presence); }
    void calcMaster() { this->recalc (ChainKnob::master); }
};
