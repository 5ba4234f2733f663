#include "modules/fx/pitch/pitchula/Pitchula.h"

#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterModel.h"
#include "modules/fx/pitch/tunavox/TunavoxParameters.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"

// The level and low-pass laws are the pitch modules' own.
using TunavoxParameters::gainOf;

int PitchulaCore::engineOf (float mode)
{
    return PitchulaParameters::table.choice (Parameter::mode, mode) != 0 ? 1 : 0;
}

const TimeVaryingShifter& PitchulaCore::getShifter (int which) const
{
    return which == 0 ? (const TimeVaryingShifter&) shifter1 : shifter2;
}

void PitchulaCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    shifter1.setSampleRate (fs);
    shifter2.setSampleRate (fs);
    pushAllSettings();
    shifter1.settle();
    shifter2.settle();
}

void PitchulaCore::resetBuffer()
{
    shifter1.resetBuffer();
    shifter2.resetBuffer();
}

void PitchulaCore::resetCoeffs()
{
    shifter1.resetCoeffs();
    shifter2.resetCoeffs();
}

void PitchulaCore::pushSettings (int index)
{
    for (auto* shifter : { (TimeVaryingShifter*) &shifter1, (TimeVaryingShifter*) &shifter2 })
        switch (index)
        {
            case Parameter::pedalPosition:
            case Parameter::pitchStart:
            case Parameter::pitchEnd:
                shifter->setPitch (getParameter (Parameter::pitchStart), getParameter (Parameter::pitchEnd),
                                   getParameter (Parameter::pedalPosition));
                break;
            case Parameter::dryLevel: shifter->setDryGain (gainOf (getParameter (index))); break;
            case Parameter::wetLevel: shifter->setWetGain (gainOf (getParameter (index))); break;
            case Parameter::linkOn: shifter->setLink (isOn (index)); break;
            case Parameter::lowpassDryIn: shifter->setLowpassDryIn (isOn (index)); break;
            case Parameter::lowpassFreq:
                shifter->setLowpassFrequency (TunavoxParameters::lowpassHz (getParameter (index)));
                break;
            default: break;
        }
}

void PitchulaCore::pushAllSettings()
{
    for (const int index : { Parameter::pitchStart, Parameter::dryLevel, Parameter::wetLevel, Parameter::linkOn,
                             Parameter::lowpassDryIn, Parameter::lowpassFreq })
        pushSettings (index);
    engine = engineOf (getParameter (Parameter::mode));
}

void PitchulaCore::apply (int index)
{
    if (index == Parameter::mode)
        engine = engineOf (getParameter (Parameter::mode));
    else
        pushSettings (index);
}

void PitchulaCore::forceCalc()
{
    pushAllSettings();
    shifter1.settle();
    shifter2.settle();
    engineSeen = engine;
}

void PitchulaCore::beginBlock (int)
{
    // Bounded: the chosen engine's buffers are at most a few hundred
    // kilobytes at the highest rates.
    if (engine != engineSeen)
    {
        selected().settle();
        engineSeen = engine;
        ++switches;
    }
}

void PitchulaCore::processMono (float* block, int n)
{
    selected().processFx (block, n);
}

void PitchulaCore::processStereo (float* left, float* right, int n)
{
    selected().processFx (left, right, n);
}

template class FxFrame<PitchulaCore>;

void ModuleFxPitchulaPitchShifterModel::setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener)
{
    ModuleModel::setFilterState (filter, listener);
    if (! SafeXml::hasTag (filter, "FILTER"))
        return;
    juce::String stored = description.version;
    for (auto* child : SafeXml::children (*filter))
    {
        if (SafeXml::hasTag (child, "MODULEDESC"))
        {
            if (StateXml::attributeAt (*child, 0) != juce::String (getName()))
                return;
            stored = child->getStringAttribute ("version");
        }
        else if (SafeXml::hasTag (child, "MODULESTATE"))
        {
            migrateFrom (stored);
        }
    }
}

void ModuleFxPitchulaPitchShifterModel::migrateFrom (const juce::String& stored)
{
    if (stored == "1.0.0")
        setParameter (Parameter::linkOn, 1.0f);
    if (stored == "1.0.0" || stored == "1.0.1")
    {
        setParameter (Parameter::lowpassDryIn, 0.0f);
        setParameter (Parameter::lowpassFreq, 1.0f);
    }
}
