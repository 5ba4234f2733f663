#pragma once

#include "modules/frame/StageLaws.h"

// A network on a Tone and a Level pot, by its design: the tone and level
// stages of the pedals whose Level sits in the network's numerator.
using ToneVolumeDesign = void (*) (float tone, float volume, double* den, double* num);

template <class Base, ToneVolumeDesign design>
class ToneVolumeStage : public Base
{
public:
    ToneVolumeStage() { this->reset(); }

    void setTone (float value) { tone = value; }
    void setVolume (float value) { volume = value; }

    void calc() override
    {
        double den[Base::order + 1], num[Base::order + 1];
        design (tone, volume, den, num);
        StageLaws::setAnalog (*this, den, num, Base::order);
    }

private:
    float tone = 0.0f, volume = 0.0f;
};
