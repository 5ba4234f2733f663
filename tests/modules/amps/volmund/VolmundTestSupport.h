#pragma once

#include "../AmpTestSupport.h"
#include "modules/amps/volmund/ModuleAmpVolmundModels.h"

// The three Volmund kinds on a chosen curve folder.
namespace volmund_test
{
using amp_test::Kind;

inline const frame_test::CurveFixtures volmundFixtures = frame_test::curveFixtures ("volmund");
inline const juce::File volmundIdentity = volmundFixtures.identity();

inline int idOf (Kind k)
{
    return k == Kind::a ? 124 : k == Kind::b ? 125 : 126;
}

inline std::unique_ptr<ModuleFrame> makeVolmund (Kind k, const juce::File& folder)
{
    switch (k)
    {
        case Kind::a: return std::make_unique<ModuleAmpVolmundAModel> (folder);
        case Kind::b: return std::make_unique<ModuleAmpVolmundBModel> (folder);
        case Kind::c: break;
    }
    return std::make_unique<ModuleAmpVolmundCModel> (folder);
}

// The power amp of any kind (they share one class).
inline VolmundPowerAmp& powerAmpOf (ModuleFrame& amp)
{
    if (auto* a = dynamic_cast<VolmundA*> (&amp))
        return a->getPowerAmp();
    if (auto* b = dynamic_cast<VolmundB*> (&amp))
        return b->getPowerAmp();
    return dynamic_cast<VolmundC&> (amp).getPowerAmp();
}
} // namespace volmund_test
