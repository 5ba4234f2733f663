#pragma once

#include "modules/fx/utility/KillSwitch.h"
#include "modules/fx/utility/StereoPanner.h"
#include "modules/fx/utility/Volume.h"

using ModuleFxKillSwitchModel = FrameKind<KillSwitch, KillSwitchParameters::stateEntries, "Kill Switch",
                                          "Mute incoming audio signal.", "Other">;
using ModuleFxVolumeModel
    = FrameKind<Volume, VolumeParameters::stateEntries, "Volume", "Volume with various setting. Volume pedal type.", "Other">;
using ModuleFxStereoPannerModel = FrameKind<StereoPanner, StereoPannerParameters::stateEntries, "Stereo Panner",
                                            "Stereo panning utilities with volume.", "Other">;

// A spacer on the floor: no parameters, no macro table, nothing stored and
// the base's processing, which leaves the block as it is (with one input,
// the left channel copied to the right).
class NoProcessing : public ModuleModel
{
public:
    NoProcessing() { name = "NoProcessing"; }

    void setParameter (int, float) override {}
    void calcParameter (int) override {}
    float getDefaultParameter (int) override { return 0.0f; }
    const char* getParameterName (int) override { return ""; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}

    // An empty "MODULESTATE".
    static const std::vector<FrameModelState::Entry>& stateEntries()
    {
        static const std::vector<FrameModelState::Entry> none;
        return none;
    }
};

using ModuleFxBlankPanelModel = FrameKind<NoProcessing, NoProcessing::stateEntries, "Blank Panel",
                                          "Module interface spacer, no processing.", "Other">;
