/*
 * Declares the three Pellion amplifier kinds as aliases of one frame template, which differ in
 * core, name and description.
 */
#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/pellion/PellionCores.h"

namespace PellionParameters
{
// Passed to each kind as a template argument, so all three share one list of entries; a change to
// it reaches every Pellion amplifier.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace PellionParameters

// The Pellion module kinds.
using ModuleAmpPellionAModel
    = FrameKind<PellionACore, PellionParameters::stateEntries, "Pellion Amp A",
                "Thick and clean. A powerful choice for playing with effect pedals.">;
using ModuleAmpPellionBModel
    = FrameKind<PellionBCore, PellionParameters::stateEntries, "Pellion Amp B",
                "Meaty and crunchy. Delivers punchy, mid-forward distortion on channel 2.">;
using ModuleAmpPellionCModel
    = FrameKind<PellionCCore, PellionParameters::stateEntries, "Pellion Amp C",
                "Modern high gain type sound. Pushing massive distortion with long sustain.">;
