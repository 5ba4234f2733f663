#pragma once

#include "modules/frame/KnobLinks.h"
#include "modules/pedals/frame/SingleChannelPedal.h"
#include "modules/pedals/overdrive/OverdriveParameters.h"
#include "modules/pedals/overdrive/pro/ProOverdriveStages.h"

// The Pro Overdrive's parameters: the overdrives' seven.
namespace ProOverdriveParameters = OverdriveParameters;

// Input high-pass, the clipper, the tone stage and its output amplifier.
using ProOverdriveChain = ChannelChain<ProOverdriveInputStage, ProOverdriveDriveStageOS, ProOverdriveToneStage>;

// Overdrive on the clipper's pre-filter, Tone and Level on the tone stage.
using ProOverdriveKnobs = KnobLinks<
    KnobLink<ProOverdriveParameters::overdrive, ProOverdriveDriveStageOS, &ProOverdrivePreClipperFilter::setDrive,
             &ProOverdriveDriveStageOS::getPreFilter>,
    KnobLink<ProOverdriveParameters::tone, ProOverdriveToneStage, &ProOverdriveToneStage::setTone>,
    KnobLink<ProOverdriveParameters::level, ProOverdriveToneStage, &ProOverdriveToneStage::setLevel>>;

// The Pro Overdrive core: its chain on the single-channel pedal frame. The
// clipper's curve ("PDRD1.meta", "PDRD1.dat") is read in the constructor;
// without it the module passes its input through.
class ProOverdrive2 : public SingleChannelPedal<ProOverdriveChain>
{
public:
    explicit ProOverdrive2 (const juce::File& folder = CurveTableFiles::defaultFolder());
    ~ProOverdrive2() override { stopService(); }

    ProOverdriveInputStage& inputStage = std::get<0> (chain.objects);
    ProOverdriveDriveStageOS& clipper = std::get<1> (chain.objects);
    ProOverdriveToneStage& toneStage = std::get<2> (chain.objects);

protected:
    void pushParameter (int index, float value) override { ProOverdriveKnobs::push (chain, index, value); }
    void recomputeParameter (int index, int) override { ProOverdriveKnobs::recompute (chain, index); }
};
