#pragma once

#include "dsp/nonlinear/OpampLimiter.h"
#include "dsp/tables/SharedCurveData.h"
#include "dsp/tables/Tube1TableReader.h"
#include "dsp/tables/Tube2TableReaderPCA.h"
#include "modules/frame/OversampledChain.h"

#include <juce_core/juce_core.h>

// The curves a drive-table clipper reads.
// Two-dimensional, four components: the sample and the curve's own previous
// output (PCA4 ".meta" and ".dat").
struct FedBackCurve
{
    using Reader = Diode2TableReaderPCA4;
    using Data = Diode2TableDataPCA4;
    static bool fits (const Data&) { return true; }
};
// One-dimensional, four-point cubic ("<stem>Output.dat").
struct CubicCurve
{
    using Reader = Diode1TableReader;
    using Data = Tube1TableData;
    // Fewer than four points leave the four-point reader nothing to
    // interpolate: refused like a broken file.
    static bool fits (const Data& data) { return data.count >= 4; }
};

// No pre-filter: the limiter takes the sub-samples straight from the
// interpolation filter.
struct NoPreFilter
{
};

// What the clipper returns for a host sample: the curve's output alone, or
// the stage's input plus the curve's output (the sum in single precision).
enum class ClipperOutput
{
    curveAlone,
    inputPlusCurve
};

struct ClipperForm
{
    ClipperOutput output = ClipperOutput::curveAlone;
    // On the first sub-sample, before the interpolation filter.
    double inputGain = 1.0;
};

// The oversampled heart of a drive pedal: at 2^p times the host rate, each
// sub-sample through the pre-filter (if any), the op-amp limiter and the
// curve; a kind is one line of its curve, its pre-filter and its form.
// Its curve is loaded by the module (load, or useCurve on data the module
// shares between clippers) before the clipper plays.
template <class Curve, class PreFilter = NoPreFilter, ClipperForm form = ClipperForm {}>
class DriveTableClipper : public OversampledChain<DriveTableClipper<Curve, PreFilter, form>>
{
public:
    static constexpr bool hasPreFilter = ! std::is_same_v<PreFilter, NoPreFilter>;
    static constexpr OversampledChainTraits chainTraits { .inputGain = true,
                                                          .addsInput = form.output == ClipperOutput::inputPlusCurve };

    auto steps()
    {
        if constexpr (hasPreFilter)
            return stages (preFilter, limiter, reader);
        else
            return stages (limiter, reader);
    }

    double inputGain() const { return form.inputGain; }

    // Reads the clipper's own curve; false (and no curve) when it is missing
    // or refused.
    bool load (const juce::File& folder, const char* stem)
    {
        if (! curve.load (folder, stem) || ! Curve::fits (curve))
        {
            curve = {};
            return false;
        }
        useCurve (curve);
        return true;
    }
    // A curve kept by the module (which outlives the clipper's playing).
    void useCurve (const typename Curve::Data& data) { reader.setTableData (data); }
    // What load read, for another clipper of the module to play.
    const typename Curve::Data& loadedCurve() const { return curve; }

    // The knob stage before the limiter, run at the oversampled rate.
    PreFilter& getPreFilter() requires (hasPreFilter) { return preFilter; }
    const typename Curve::Reader& getReader() const { return reader; }

private:
    [[no_unique_address]] PreFilter preFilter;
    OpampLimiter limiter;
    typename Curve::Reader reader;
    SharedCurve<typename Curve::Data> curve;
};
