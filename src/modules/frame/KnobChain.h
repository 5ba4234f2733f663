#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "modules/frame/KnobLinks.h"
#include "modules/frame/OversampledChain.h"
#include "modules/frame/StageLaws.h"

// Knob-driven stages and the oversampled chains that hold them. A chain
// stores its knob values and hands each to the stages that take it; a recalc
// of a knob recomputes exactly those stages. A stage says which knobs it
// takes (chainKnobs, a StageKnobs of KnobLinks.h) and its setters must agree,
// so a misspelt or missing setter does not compile rather than leaving the
// stage out.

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

    static constexpr StageKnobs chainKnobs { .gain = pot == StagePot::gain,
                                             .presence = pot == StagePot::presence,
                                             .master = pot == StagePot::master };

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

// The knobs a stage declares: none when it declares nothing.
template <class Stage>
constexpr StageKnobs declaredKnobs()
{
    if constexpr (requires { Stage::chainKnobs; })
        return Stage::chainKnobs;
    else
        return {};
}

// Whether a stage has the setters of exactly the knobs it declares, so that
// a knob chain refuses a stage with a misspelt or an undeclared setter.
template <class Stage>
constexpr bool declaresItsKnobs()
{
    constexpr StageKnobs takes = declaredKnobs<Stage>();
    constexpr bool anyTone = requires (Stage& s) { s.setBass (0.0f); } || requires (Stage& s) { s.setLow (0.0f); };
    return takes.gain == requires (Stage& s) { s.setGain (0.0f); } && takes.tone == anyTone
           && (! takes.tone || bassNamedTone<Stage> || lowNamedTone<Stage>)
           && takes.presence == requires (Stage& s) { s.setPresence (0.0f); }
           && takes.master == requires (Stage& s) { s.setMaster (0.0f); };
}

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
                constexpr StageKnobs takes = knobsOf<decltype (f)>();
                if ((knob == Knob::gain && takes.gain) || (knob == Knob::tone && takes.tone)
                    || (knob == Knob::master && takes.master) || (knob == Knob::presence && takes.presence))
                    f.calc();
            });
    }

    void sendValues()
    {
        this->forEachFilter (
            [this] (auto& f)
            {
                constexpr StageKnobs takes = knobsOf<decltype (f)>();
                if constexpr (takes.gain)
                    f.setGain (gainValue);
                if constexpr (takes.tone)
                    setToneKnobs (f, bassValue, middleValue, trebleValue);
                if constexpr (takes.presence)
                    f.setPresence (presenceValue);
                if constexpr (takes.master)
                    f.setMaster (masterValue);
            });
    }

private:
    float gainValue = 0.0f, bassValue = 0.0f, middleValue = 0.0f, trebleValue = 0.0f, masterValue = 0.0f,
          presenceValue = 0.0f;

    template <class Part>
    static constexpr StageKnobs knobsOf()
    {
        using Stage = std::remove_cvref_t<Part>;
        static_assert (declaresItsKnobs<Stage>(), "a stage's knob setters and its declared chainKnobs disagree");
        return declaredKnobs<Stage>();
    }

    void store (float& field, float v)
    {
        field = v;
        sendValues();
    }
};
