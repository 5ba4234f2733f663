#pragma once

#include "modules/amps/brisane/BrisaneStages.h"
#include "modules/frame/OversampledChain.h"

// What every channel amplifier of a three-channel amp shares: the knobs,
// stored by the setters (all channels) and made audible by calcGain,
// calcToneStack, calcPresence and calcMaster (the playing channel) or a
// rebuild. Derived names its stages: toneStack and master, either a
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
    void setGain (float v) { store (gain, v); }
    void setLow (float v) { store (low, v); }
    void setMid (float v) { store (mid, v); }
    void setHigh (float v) { store (high, v); }
    void setMaster (float v) { store (master, v); }
    void setPresence (float v) { store (presence, v); }

    void calcGain()
    {
        if constexpr (hasGainStage())
            self().gainStage.calc();
        else
            self().gainVolume.calc();
    }
    void calcToneStack() { self().toneStack.calc(); }
    void calcMaster() { self().master.calc(); }
    void calcPresence()
    {
        if constexpr (hasPresence())
            self().presenceStage.calc();
    }

    void sendValues()
    {
        auto& d = self();
        if constexpr (hasGainStage())
            d.gainStage.setGain (gain);
        else
            d.gainVolume.setValue (Derived::gainSquared ? gain * gain : gain);
        if constexpr (requires { d.toneStack.setBass (low); })
        {
            d.toneStack.setBass (low);
            d.toneStack.setMiddle (mid);
            d.toneStack.setTreble (high);
        }
        else
        {
            d.toneStack.setLow (low);
            d.toneStack.setMid (mid);
            d.toneStack.setHigh (high);
        }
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
