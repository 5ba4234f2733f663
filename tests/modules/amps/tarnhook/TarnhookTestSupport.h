#pragma once

#include "modules/amps/AmpTestSupport.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookModels.h"

// The three Tarnhook kinds (amp_test's a, b, c) on a chosen curve folder.
namespace tarnhook_test
{
using amp_test::Kind;

inline int tarnhookId (Kind k)
{
    return k == Kind::a ? 109 : k == Kind::b ? 110 : 111;
}

inline std::unique_ptr<ModuleFrame> makeTarnhook (Kind k, const juce::File& folder)
{
    switch (k)
    {
        case Kind::a: return std::make_unique<ModuleAmpTarnhookAModel> (folder);
        case Kind::b: return std::make_unique<ModuleAmpTarnhookBModel> (folder);
        case Kind::c: break;
    }
    return std::make_unique<ModuleAmpTarnhookCModel> (folder);
}

// Every parameter's value, in index order.
inline std::vector<float> parametersOf (ModuleFrame& amp)
{
    std::vector<float> values;
    for (int i = 0; i < amp.getParameterNum(); ++i)
        values.push_back (amp.getParameter (i));
    return values;
}
} // namespace tarnhook_test
