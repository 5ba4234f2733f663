#pragma once

#include "dsp/tables/SharedCurveData.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/MultiChannelCore.h"
#include "modules/pedals/booster/htreble/HTrebleBoosterStages.h"

// The H-Treble Booster's four parameters: on, the input high-pass, the level
// and the oversampling power. No input volume, mix or meter.
namespace HTrebleBoosterParameters
{
enum Index
{
    onBypass,
    hpFreq,
    level,
    oversampling,
    count
};

inline constexpr ParameterRow rows[count] {
    FrameRows::onBypass,
    FrameRows::knob ("HPFreq"),
    FrameRows::knob ("Level"),
    FrameRows::oversampling,
};
inline constexpr ParameterTable table { rows };

// Warm-ups after every rebuild, switch-off and clear from outside; no
// channel; no wet path (the fades' dry share is the raw input).
ModuleFrameConfig frameConfig();

// Every parameter in index order.
const std::vector<FrameModelState::Entry>& stateEntries();
} // namespace HTrebleBoosterParameters

// What the knobs reach: Level the output stage (recomputed on the message
// thread), HPFreq the input high-pass at the next block start.
struct HTrebleBoosterKnobs
{
    static constexpr FrameKnobTraits traits { .live = true };
    template <class Channel>
    static void push (Channel& c, int, int index, float value)
    {
        if (index == HTrebleBoosterParameters::level)
            c.object.setLevel (value);
    }

    template <class Channel>
    static void recompute (Channel& c, int, int index)
    {
        if (index == HTrebleBoosterParameters::level)
            c.object.calcLevel();
    }

    template <class Channel>
    static void live (Channel& c, const ModuleModel& core)
    {
        c.object.setLiveHPFreq (core.getParameter (HTrebleBoosterParameters::hpFreq));
    }
};

// The transistor curve, read by its whole name.
struct HTrebleBoosterCurve
{
    bool load (const juce::File& folder) { return loadAll (folder, curveFile (data, "HTBR1Output.dat")); }

    template <class Channel>
    void giveTo (Channel& c, int) const
    {
        c.object.setCurve (data);
    }

    SharedCurve<Tube1TableData> data;
};

// The treble booster's core: the module frame around one oversampled chain.
class HoltmereTrebleBooster
    : public MultiChannelCore<HTrebleBoosterKnobs, HTrebleBoosterCurve, ObjectChannel<HTrebleBoosterChain>>
{
public:
    explicit HoltmereTrebleBooster (const juce::File& folder = CurveTableFiles::defaultFolder());

    // The chain, for tests.
    HTrebleBoosterChain& getChain() { return channelAt<0>().object; }
};
