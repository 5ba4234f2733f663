#pragma once

#include "plugin/documents/StateXml.h"

#include <juce_core/juce_core.h>

#include <memory>

// A "MODULESTATE" holding only the on switch ("OnBypass", a boolean): the
// state of a module with no parameters of a kind's, which a kind must read.
inline std::unique_ptr<juce::XmlElement> onSwitchOnlyState (bool on)
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    StateXml::addValue (*state, "OnBypass", "boolean", StateXml::formatBool (on));
    return state;
}
