#pragma once

#include "../AmpTestSupport.h"
#include "modules/amps/draklow/ModuleAmpDraklowModels.h"

// The three Draklow kinds (Valve, Fet, Drive as a, b, c).
namespace draklow_test
{
using amp_test::Kind;

inline int idOf (Kind k)
{
    return k == Kind::a ? 127 : k == Kind::b ? 128 : 129;
}

inline std::string kindName (Kind k)
{
    return k == Kind::a ? "Valve" : k == Kind::b ? "Fet" : "Drive";
}

inline std::unique_ptr<ModuleFrame> makeDraklow (Kind k)
{
    switch (k)
    {
        case Kind::a: return std::make_unique<ModuleAmpDraklowValveModel>();
        case Kind::b: return std::make_unique<ModuleAmpDraklowFetModel>();
        case Kind::c: break;
    }
    return std::make_unique<ModuleAmpDraklowDriveModel>();
}

// The rate the engine's stages run at.
inline float stageRateOf (ModuleFrame& amp)
{
    if (auto* v = dynamic_cast<DraklowBassAmpValve*> (&amp))
        return v->getEngine().stageRate();
    if (auto* f = dynamic_cast<DraklowBassAmpFet*> (&amp))
        return f->getEngine().stageRate();
    return dynamic_cast<DraklowBassAmpDrive&> (amp).getEngine().stageRate();
}
} // namespace draklow_test
