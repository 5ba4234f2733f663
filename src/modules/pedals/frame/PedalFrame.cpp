/*
 * Turns a pedal's layout into the module frame's settings; the one warmUp flag covers both the
 * warm-up before a chain is heard and the one after a clear.
 */
#include "modules/pedals/frame/PedalFrame.h"

PedalFrame::PedalFrame (const PedalLayout& layout, const ParameterTable& table)
    : ModuleFrame (frameConfig (layout), table), pedalLayout (layout), wet (*this, PedalLayout::inputVolume, layout.dryWet)
{
}

ModuleFrameConfig PedalFrame::frameConfig (const PedalLayout& layout)
{
    ModuleFrameConfig c;
    c.warmUp = layout.warmUp;
    c.warmUpAfterClear = layout.warmUp;
    c.onParameter = PedalLayout::onBypass;
    c.channelParameter = layout.channel;
    c.oversamplingParameter = layout.oversampling;
    return c;
}
