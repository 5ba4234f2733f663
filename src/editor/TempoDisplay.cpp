/*
 * Keeps two tempo labels in step with the taps, the tempo in use and the tempo parameter. The
 * polls push values into the labels, while labelChanged carries typed text back to the parameter.
 * Labels are set without notification, so showing a value does not count as an edit.
 */
#include "editor/TempoDisplay.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/processor/HostParameters.h"
#include "plugin/processor/TapTempo.h"

using HostParameters::maxTempo, HostParameters::minTempo;

TempoDisplay::TempoDisplay (TapTempo& t, juce::Label& tempo, juce::Label& inUse, Links l)
    : taps (t), tempoLabel (tempo), tempoInUseLabel (inUse), links (std::move (l))
{
}

void TempoDisplay::show (juce::Label& label, float bpm)
{
    // Differences that two decimals would round away count as whole: 120.004 shows as 120, 120.5
    // as 120.50.
    const auto whole = std::round (bpm);
    label.setText (std::abs (bpm - whole) >= 0.005f ? juce::String (bpm, 2) : juce::String ((int) whole),
                   juce::dontSendNotification);
}

void TempoDisplay::serveTaps()
{
    if (taps.countDisplayPoll())
        tempoLabel.setText (juce::String (taps.getTappedTempo()), juce::dontSendNotification);

    // Checked whether or not a tapped tempo was shown in this poll.
    if (const auto change = taps.takeEndedChange())
        links.post ("LabelNumber paramName:" + tempoLabel.getName() + " oldValue:" + juce::String (change->from)
                    + " curValue:" + juce::String (change->to));
}

void TempoDisplay::showTempoInUse()
{
    // Read once; a NaN compares unequal and is never shown.
    const float tempo = links.currentTempo();
    if (tempo != lastTempoInUse && std::isfinite (tempo))
    {
        lastTempoInUse = tempo;
        show (tempoInUseLabel, tempo);
    }
}

void TempoDisplay::showTempoParameter()
{
    show (tempoLabel, HostParameters::tempoOf (links.parameters.value (HostParameters::bpm)));
}

void TempoDisplay::labelChanged()
{
    // Read first, both to restore the label after a refusal and to fill the history message.
    const float old = HostParameters::tempoOf (links.parameters.value (HostParameters::bpm));
    const auto number = SafeXml::readNumber (tempoLabel.getText());
    // A text that is no number changes nothing and leaves no entry.
    if (number.kind != SafeXml::Number::Kind::finite)
    {
        show (tempoLabel, old);
        return;
    }
    // Clamped as a double before narrowing, so a huge number still fits a float: 600 becomes 480.
    const float t = (float) juce::jlimit ((double) minTempo, (double) maxTempo, number.value);
    show (tempoLabel, t);
    links.parameters.setNotifyingHost (HostParameters::bpm, HostParameters::normalisedTempo (t));
    links.post ("LabelNumber paramName:" + tempoLabel.getName() + " oldValue:" + juce::String (old)
                + " curValue:" + juce::String (t));
}
