#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/amps/tarnhook/TarnhookCores.h"

namespace TarnhookParameters
{
// Every parameter in index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace TarnhookParameters

// The three Tarnhook module kinds.
using ModuleAmpTarnhookAModel = FrameKind<TarnhookA, TarnhookParameters::stateEntries, "Tarnhook Amp A",
                                          "Crystal clear, spanky, and bright clean tone.", "Amp", "1.0.1">;
using ModuleAmpTarnhookBModel = FrameKind<TarnhookB, TarnhookParameters::stateEntries, "Tarnhook Amp B",
                                          "Probably the most used amp for the blues.", "Amp", "1.0.1">;
using ModuleAmpTarnhookCModel
    = FrameKind<TarnhookC, TarnhookParameters::stateEntries, "Tarnhook Amp C",
                "Bell-like clean tones. Articulate, punchy, and slightly compressed.", "Amp", "1.0.1">;
