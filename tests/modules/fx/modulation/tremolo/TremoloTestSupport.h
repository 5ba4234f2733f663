/*
 * Pairs a list of tremolo ids with a factory that hands its caller a new model.
 */
#pragma once

#include "modules/fx/modulation/tremolo/ModuleFxTremoloModels.h"

#include <memory>
#include <vector>

// The three tremolo kinds by module id.
namespace tremolo_test
{
using P = PulsarTremoloParameters::Index;

inline const std::vector<int> allTremolos { 1500, 1501, 1502 };

inline std::unique_ptr<ModuleModel> makeTremolo (int id)
{
    switch (id)
    {
        case 1500: return std::make_unique<ModuleFxSineTremoloModel>();
        case 1501: return std::make_unique<ModuleFxSquareTremoloModel>();
        default: break;
    }
    // Taken by 1502 and by every id without a case, so an unlisted id gives a triangle, not null.
    return std::make_unique<ModuleFxTriangleTremoloModel>();
}
} // namespace tremolo_test
