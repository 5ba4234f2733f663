#pragma once

#include "modules/amps/brisane/BrisaneStages.h"
#include "modules/frame/KnobLinks.h"
#include "modules/frame/OversampledChain.h"

// What every channel amplifier of a three-channel amp shares: the knobs,
// stored by the setters (all channels) and made audible by a recalc of the
// knob (the playing channel) or a rebuild. Derived names its stages: toneStack and master, either a
// gainStage (a network on the Gain knob) or a gainVolume (a ramped gain of
// Gain, or of Gain^2 when gainSquared), and a presenceStage if its traits
// say so (a ChannelAmplifierTraits: a presenceStage declared there and not
// named, or named and not declared, does not compile). Coefficient sets and
// gain targets reach the audio thread at a block start.
struct ChannelAmplifierTraits
{
    bool presenceStage = false;
};

template <class Derived>
class ChannelAmplifier : public OversampledChain<Derived>
{
public:
    static constexpr OversampledChainTraits chainTraits { .sendValues = true };
    void setGain (float v) { store (gain, v); }
    void setBass (float v) { store (low, v); }
    void setMiddle (float v) { store (mid, v); }
    void setTreble (float v) { store (high, v); }
    void setMaster (float v) { store (master, v); }
    void setPresence (float v) { store (presence, v); }

    void recalc (ChainKnob knob)
    {
        auto& d = self();
        switch (knob)
        {
            case ChainKnob::gain:
                if constexpr (hasGainStage())
                    d.gainStage.calc();
                else
                    d.gainVolume.calc();
                break;
            case ChainKnob::tone: d.toneStack.calc(); break;
            case ChainKnob::master: d.master.calc(); break;
            case ChainKnob::presence:
                if constexpr (hasPresence())
                    d.presenceStage.calc();
                break;
        }
    }

    void sendValues()
    {
        auto& d = self();
        if constexpr (hasGainStage())
            d.gainStage.setGain (gain);
        else
            d.gainVolume.setValue (Derived::gainSquared ? gain * gain : gain);
        setToneKnobs (d.toneStack, low, mid, high);
        if constexpr (hasPresence())
            d.presenceStage.setPresence (presence);
        d.master.setValue (master);
    }

private:
    Derived& self() { return static_cast<Derived&> (*this); }

    static constexpr bool hasGainStage()
    {
        return requires (Derived& d) { d.gainStage; };
    }
    static constexpr bool hasPresence()
    {
        static_assert (Derived::traits.presenceStage == requires (Derived& d) { d.presenceStage; },
                       "presenceStage: declared in the amplifier's traits and named, or neither");
        return Derived::traits.presenceStage;
    }

    void store (float& field, float v)
    {
        field = BrisaneKnob::take (v, field);
        sendValues();
    }

    float gain = 0.5f, low = 0.5f, mid = 0.5f, high = 0.5f, presence = 0.5f, master = 0.5f;
};
