#include "plugin/processor/HostParameterSet.h"

#include <cmath>

namespace HP = HostParameters;

void HostParameterSet::create (juce::AudioProcessor& owner, juce::AudioProcessorParameter::Listener& listener)
{
    for (int i = 0; i < HP::count; ++i)
    {
        auto made = HP::create (i);
        parameters[(size_t) i] = made.get();
        owner.addParameter (made.release());
    }
    for (auto* p : parameters)
        p->addListener (&listener);
    for (int i = 0; i < HP::count; ++i)
        values.setActed (i, HP::actedOf (i, hostStep (i)));
}

float HostParameterSet::hostStep (int index) const
{
    const auto& p = *parameters[(size_t) index];
    return HP::stepOf (p, p.getValue());
}

std::optional<float> HostParameterSet::takeHostValue (int index)
{
    if (index < 0 || index >= HP::count || index == HP::dummyParameter)
        return std::nullopt;
    const float x = hostStep (index);
    if (values.isActedOn (index, HP::actedOf (index, x)))
        return std::nullopt;
    values.setValue (index, x);
    report (index, x);
    return x;
}

void HostParameterSet::report (int index, float normalised)
{
    if (values.report (index, normalised))
        mainParametersChanged = true;
}

void HostParameterSet::setParameterFromIndex (int index, float value)
{
    if (index < 0 || index >= HP::count || ! std::isfinite (value))
        return;
    const float x = HP::heldOf (index, juce::jlimit (0.0f, 1.0f, value));
    values.setValue (index, x);
    if (index == HP::dummyParameter)
        return;
    report (index, x);
    actOn (index, x);
}

void HostParameterSet::setParameterNotifyingHostFromIndex (int index, float value)
{
    if (index < 0 || index >= HP::count || ! std::isfinite (value))
        return;
    const float x = juce::jlimit (0.0f, 1.0f, value);
    auto* p = parameters[(size_t) index];

    // In the parameter's own units, as the processor acts on it.
    const float hostValue = HP::actedOf (index, x);

    // Writing the value a parameter already has notifies nobody; a host's
    // value between the steps stays as the host wrote it while it stands on
    // the step asked for. Otherwise the host is given the step.
    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
    {
        const float normalised = ranged->convertTo0to1 (ranged->getNormalisableRange().snapToLegalValue (hostValue));
        if (normalised != HP::stepOf (*ranged, ranged->getValue()))
            ranged->setValueNotifyingHost (normalised);
    }
    setParameterFromIndex (index, x);
}
