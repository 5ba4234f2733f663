#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "modules/frame/KnobLinks.h"
#include "modules/frame/OversampledChain.h"
#include "modules/frame/StageLaws.h"

// Knob-driven stages and the oversampled chains that hold them. A chain
// stores its knob values and hands each to the stages that take it (a stage
// with setGain takes Gain, one with setBass or setLow the tone knobs, one
// with setPresence the Presence, one with setMaster the Master); a recalc of
// a knob recomputes exactly those stages.
// So where a knob acts follows from the stages in the chain.

// Ascending powers of s, denominator first, from the stage's pot position.
using StageDesign = void (*) (float pot, double* den, double* num);

// The pot a stage's setter moves, if any.
enum class StagePot
{
    none,
    gain,
    master,
    presence
};

// A filter stage by its design, on its pot.
template <class Base, StageDesign design, StagePot pot = StagePot::none>
class KnobStage : public Base
{
public:
    KnobStage() { this->reset(); }

    void setGain (float value) requires (pot == StagePot::gain) { position = value; }
    void setMaster (float value) requires (pot == StagePot::master) { position = value; }
    void setPresence (float value) requires (pot == StagePot::presence) { position = value; }

    void calc() override
    {
        double den[Base::order + 1] {}, num[Base::order + 1] {};
        design (position, den, num);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

private:
    float position = 0.0f;
};

template <class Derived>
class KnobChain : public OversampledChain<Derived>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true };
    using Knob = ChainKnob;

    // Store, and hand the value to its stages: it acts at their next recalc.
    void setGain (float v) { store (gainValue, v); }
    void setBass (float v) { store (bassValue, v); }
    void setMiddle (float v) { store (middleValue, v); }
    void setTreble (float v) { store (trebleValue, v); }
    void setMaster (float v) { store (masterValue, v); }
    void setPresence (float v) { store (presenceValue, v); }

    void recalc (Knob knob)
    {
        this->forEachFilter (
            [knob] (auto& f)
            {
                if (knob == Knob::gain && reaches<decltype (f), &KnobChain::setGain>())
                    f.calc();
                if (knob == Knob::tone && reaches<decltype (f), &KnobChain::setBass>())
                    f.calc();
                if (knob == Knob::master && reaches<decltype (f), &KnobChain::setMaster>())
                    f.calc();
                if (knob == Knob::presence && reaches<decltype (f), &KnobChain::setPresence>())
                    f.calc();
            });
    }

    void sendValues()
    {
        this->forEachFilter (
            [this] (auto& f)
            {
                if constexpr (requires { f.setGain (0.0f); })
                    f.setGain (gainValue);
                if constexpr (requires { f.setBass (0.0f); })
                {
                    f.setBass (bassValue);
                    f.setMiddle (middleValue);
                    f.setTreble (trebleValue);
                }
                else if constexpr (requires { f.setLow (0.0f); })
                {
                    f.setLow (bassValue);
                    f.setMid (middleValue);
                    f.setHigh (trebleValue);
                }
                if constexpr (requires { f.setPresence (0.0f); })
                    f.setPresence (presenceValue);
                if constexpr (requires { f.setMaster (0.0f); })
                    f.setMaster (masterValue);
            });
    }

private:
    float gainValue = 0.0f, bassValue = 0.0f, middleValue = 0.0f, trebleValue = 0.0f, masterValue = 0.0f,
          presenceValue = 0.0f;

    // Whether a stage takes the knob of this setter.
    template <class Stage, auto setter>
    static constexpr bool reaches()
    {
        if constexpr (setter == &KnobChain::setGain)
            return requires (Stage& s) { s.setGain (0.0f); };
        else if constexpr (setter == &KnobChain::setBass)
            return requires (Stage& s) { s.setBass (0.0f); } || requires (Stage& s) { s.setLow (0.0f); };
        else if constexpr (setter == &KnobChain::setPresence)
            return requires (Stage& s) { s.setPresence (0.0f); };
        else
            return requires (Stage& s) { s.setMaster (0.0f); };
    }

    void store (float& field, float v)
    {
        field = v;
        sendValues();
    }
};
