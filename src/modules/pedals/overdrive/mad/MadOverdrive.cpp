/*
 * Connects the Overdrive and Tone knobs to the clipper's gain network and the tone stage. push
 * stores and recompute redesigns, so both are needed, in that order; an index other than these two
 * changes nothing here.
 */
#include "modules/pedals/overdrive/mad/MadOverdrive.h"

bool MadOverdriveRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<MadOverdriveDriveStageOS> (chain.objects), "MODD1"));
}

void MadOverdriveRow::push (Chain& chain, int index, float value)
{
    using namespace OverdriveParameters;
    auto& preFilter = std::get<MadOverdriveDriveStageOS> (chain.objects).getPreFilter();
    if (index == overdrive)
    {
        preFilter.setDrive (value);
    }
    else if (index == tone)
    {
        // Tone sets a resistance in both filters, so both must get the value here and be
        // redesigned in recompute, or they would run on different knob positions.
        preFilter.setBody (value);
        std::get<MadOverdriveToneStage> (chain.objects).setBody (value);
    }
}

void MadOverdriveRow::recompute (Chain& chain, int index)
{
    using namespace OverdriveParameters;
    auto& preFilter = std::get<MadOverdriveDriveStageOS> (chain.objects).getPreFilter();
    if (index == overdrive)
    {
        preFilter.calc();
    }
    else if (index == tone)
    {
        preFilter.calc();
        std::get<MadOverdriveToneStage> (chain.objects).calc();
    }
}
