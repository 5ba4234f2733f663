/*
 * Connects the effect frame's parameters to the spring tank. Level changes pass through apply or
 * forceCalc to setLevels, while the stereo switch is read at each stereo block.
 */
#include "modules/fx/reverb/sspring/SaffraneSpringReverb.h"

namespace SaffraneSpringParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace SaffraneSpringParameters

void SaffraneSpringCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    tank.setSampleRate (fs);
}

void SaffraneSpringCore::calc()
{
    tank.calcWetLevel();
    tank.calcDryLevel();
}

// Both targets are set, but just the gain whose parameter changed is calculated.
void SaffraneSpringCore::apply (int index)
{
    if (index == Parameter::wetLevel || index == Parameter::dryLevel)
    {
        setLevels();
        if (index == Parameter::wetLevel)
            tank.calcWetLevel();
        else
            tank.calcDryLevel();
    }
}

void SaffraneSpringCore::forceCalc()
{
    setLevels();
    calc();
}

void SaffraneSpringCore::processMono (float* block, int n)
{
    tank.setStereo (false);
    tank.process (block, n);
}

void SaffraneSpringCore::processStereo (float* left, float* right, int n)
{
    tank.setStereo (isOn (Parameter::stereoOn));
    tank.process (left, right, n);
}

void SaffraneSpringCore::setLevels()
{
    tank.setWetLevel (getParameter (Parameter::wetLevel));
    // The default of 0.5 thus gives a dry gain of 1, while the wet gain stays 0.5.
    tank.setDryLevel (2.0f * getParameter (Parameter::dryLevel));
}

// Pairs with the extern template declaration in the header.
template class FxFrame<SaffraneSpringCore>;
