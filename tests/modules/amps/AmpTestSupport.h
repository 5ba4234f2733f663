/*
 * Turns an enum value into a printable letter or a new model that the caller owns, so tests can
 * loop over the kinds and build each on any curve folder.
 */
#pragma once

#include "modules/amps/tessary/ModuleAmpTessaryModels.h"
#include "support/modules/FrameTestSupport.h"

#include <functional>

// The three Tessary kinds on a chosen curve folder.
namespace amp_test
{
using namespace frame_test;

inline const juce::File library (QORBIT_CURVE_LIBRARY);
inline const CurveFixtures fixtures = curveFixtures ("tessary");
inline const juce::File identity = fixtures.identity();

enum class Kind
{
    a,
    b,
    c
};
inline const std::vector<Kind> allKinds { Kind::a, Kind::b, Kind::c };

inline std::string nameOf (Kind k)
{
    return k == Kind::a ? "A" : k == Kind::b ? "B" : "C";
}

inline std::unique_ptr<ModuleFrame> make (Kind k, const juce::File& folder)
{
    switch (k)
    {
        case Kind::a: return std::make_unique<ModuleAmpTessaryAModel> (folder);
        case Kind::b: return std::make_unique<ModuleAmpTessaryBModel> (folder);
        // Leaves the switch for the return below it, so a value outside the enum also gets the C
        // model, just as nameOf calls it "C".
        case Kind::c: break;
    }
    return std::make_unique<ModuleAmpTessaryCModel> (folder);
}

} // namespace amp_test
