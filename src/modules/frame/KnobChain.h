#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "modules/frame/OversampledChain.h"
#include "modules/frame/StageLaws.h"

#include <optional>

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

// What a knob reaches: its stages recompute.
enum class ChainKnob
{
    gain,
    tone,
    master,
    presence
};

// Which parameter of a family moves which knob of its knob chains (-1:
// none), so that a family hands its knobs to a chain and recomputes them by
// this one table.
struct ChainKnobParameters
{
    int gain = -1, bass = -1, middle = -1, treble = -1, master = -1, presence = -1;

    // A family's parameters named gain, low, mid, high and master in its
    // Index enumeration.
    template <class Index>
    static constexpr ChainKnobParameters gainToneMaster()
    {
        return { .gain = Index::gain, .bass = Index::low, .middle = Index::mid, .treble = Index::high,
                 .master = Index::master };
    }

    // The chain stores the value (setGain, setBass, ...): false when the
    // parameter moves none of these knobs.
    template <class Chain>
    bool push (Chain& chain, int index, float v) const
    {
        if (index < 0)
            return false;
        if (index == gain)
            chain.setGain (v);
        else if (index == bass)
            chain.setBass (v);
        else if (index == middle)
            chain.setMiddle (v);
        else if (index == treble)
            chain.setTreble (v);
        else if (index == master)
            chain.setMaster (v);
        else if (index == presence)
            chain.setPresence (v);
        else
            return false;
        return true;
    }

    // The knob a parameter moves (the three tone knobs: tone), if any.
    std::optional<ChainKnob> knobOf (int index) const
    {
        if (index < 0)
            return std::nullopt;
        if (index == gain)
            return ChainKnob::gain;
        if (index == bass || index == middle || index == treble)
            return ChainKnob::tone;
        if (index == master)
            return ChainKnob::master;
        if (index == presence)
            return ChainKnob::presence;
        return std::nullopt;
    }
};

template <class Derived>
class KnobChain : public OversampledChain<Derived>
{
public:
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
