#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/pitch/pitchula/Pitchula.h"

// "MODULESTATE": the ten parameters in their order. Presets of 1.0.0 and
// 1.0.1 come up to date as they load.
class ModuleFxPitchulaPitchShifterModel
    : public FrameKind<Pitchula, stateEntriesOf<PitchulaParameters::table>, "Pitchula Pitch Shifter",
                       "High precision, pitch shifter/bender effect.", "Pitch", "1.1.0">
{
public:
    // The version a "FILTER" was written with, as its reading sees it when it
    // reaches "MODULESTATE"; empty when its "MODULEDESC" holds none, nothing
    // when that names another module (the reading stops there).
    void setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener) override;

private:
    // 1.0.0 had no link switch nor output low-pass, 1.0.1 no low-pass: what
    // those presets played.
    void migrateFrom (const juce::String& stored);
};
