#pragma once

#include "dsp/tables/CurveTableFiles.h"
#include "modules/frame/CurveSets.h"
#include "modules/frame/KnobLinks.h"
#include "modules/pedals/frame/PedalVolumeStage.h"
#include "modules/pedals/frame/SingleChannelPedal.h"

#include <tuple>
#include <type_traits>

// The single-channel distortions' parameters: the single-channel pedal's
// seven, its knobs Distortion, Tone and Level.
namespace DistortionParameters
{
using namespace PedalParameters;
enum Knob
{
    distortion = firstKnob,
    tone = secondKnob,
    level = thirdKnob
};
inline constexpr auto rows = rowsWith ("Distortion", "Tone", "Level");
inline constexpr ParameterTable table { rows };
} // namespace DistortionParameters

// The links of the rows whose first knob drives one stage (or a part of it:
// drivePart) and whose Tone and Level share a tone-and-volume stage.
template <class Drive, auto driveSetter, class ToneVolume, auto... drivePart>
using DriveToneVolumeKnobs = KnobLinks<KnobLink<PedalParameters::firstKnob, Drive, driveSetter, drivePart...>,
                                       KnobLink<PedalParameters::secondKnob, ToneVolume, &ToneVolume::setTone>,
                                       KnobLink<PedalParameters::thirdKnob, ToneVolume, &ToneVolume::setVolume>>;

// What a distortion pedal's row sets beyond what every row gives, by name:
// a misspelt field does not compile.
struct DistortionRowTraits
{
    // 1: none.
    float gainAfter = 1.0f;
    // Its own loadCurves (chain, folder), in place of a curveFile.
    bool loadCurves = false;
};

// A single-channel pedal of one chain with its row of the family's chain
// table: the distortions, the first fuzzes, and the overdrives whose Level
// pot sits in a filter stage (the Modern and Blues). A row gives
// - `parameters`, its table (its knobs named: PedalParameters::rowsWith),
// - `Chain`, its stages in order (a PedalVolumeStage, if any, takes the
//   third knob, Level, times `levelFactor` at each block start),
// - `coreName`, and its curve: `curveFile` read by its `CurveStage`, or its
//   own `loadCurves (chain, folder)`,
// - `Knobs`, its KnobLinks: which knob reaches which stage,
// - `traits`, a DistortionRowTraits (`{}` for none): `gainAfter`, a fixed
//   gain after the chain; `loadCurves`, declared where the row reads its
//   own (declared and not defined, or defined and not declared, does not
//   compile).
template <class Row>
class DistortionPedal : public SingleChannelPedal<typename Row::Chain>
{
public:
    explicit DistortionPedal (const juce::File& folder = CurveTableFiles::defaultFolder())
        : SingleChannelPedal<typename Row::Chain> (Row::coreName, Row::parameters)
    {
        this->chain.setGainAfter (Row::traits.gainAfter);
        this->finishConstruction (loadCurves (this->chain, folder));
    }
    ~DistortionPedal() override { this->stopService(); }

protected:
    void pushParameter (int index, float value) override { Row::Knobs::push (this->chain, index, value); }
    void recomputeParameter (int index, int) override { Row::Knobs::recompute (this->chain, index); }

    // The level acts at the next block start, from any thread's write.
    void applyLiveParameters (int) override
    {
        if constexpr (hasVolumeStage)
            std::get<PedalVolumeStage> (this->chain.objects)
                .setTarget (this->getParameter (PedalParameters::thirdKnob) * Row::levelFactor);
    }

private:
    static constexpr bool definesLoadCurves
        = requires (typename Row::Chain& chain, const juce::File& folder) { Row::loadCurves (chain, folder); };
    static_assert (Row::traits.loadCurves == definesLoadCurves,
                   "loadCurves (chain, folder): declared in the row's traits and defined, or neither");

    static bool loadCurves (typename Row::Chain& chain, const juce::File& folder)
    {
        if constexpr (Row::traits.loadCurves)
            return Row::loadCurves (chain, folder);
        else
            return loadAll (folder, curves (std::get<typename Row::CurveStage> (chain.objects), Row::curveFile));
    }

    template <class Tuple>
    struct VolumeStages;
    template <class... Stages>
    struct VolumeStages<std::tuple<Stages...>>
    {
        static constexpr int count = (0 + ... + (std::is_same_v<Stages, PedalVolumeStage> ? 1 : 0));
    };
    static constexpr bool hasVolumeStage = VolumeStages<decltype (Row::Chain::objects)>::count == 1;
};
