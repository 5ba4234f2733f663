#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/distortion/TableClipper.h"

// The table distortions' row, one for every kind of this circuit: a gain
// stage on Distortion (setGain), the table clipper on its curve file, a tone
// stage on Tone (toneSetter), the level stage at levelFactor x Level and the
// output coupling. A kind gives only its names and, in a row of its own
// over this one, its levelFactor (a float is no template argument for every
// compiler).
template <KindText name, KindText curve, class GainStage, class ToneStage, auto toneSetter>
struct TableDistortionRow
{
    static constexpr const char* coreName = name.chars;
    static constexpr const ParameterTable& parameters = DistortionParameters::table;
    using Chain = ChannelChain<GainStage, TableClipper, ToneStage, PedalVolumeStage, DistortionOutputCouplingStage>;
    using CurveStage = TableClipper;
    static constexpr const char* curveFile = curve.chars;
    static constexpr DistortionRowTraits traits {};
    using Knobs = KnobLinks<KnobLink<DistortionParameters::distortion, GainStage, &GainStage::setGain>,
                            KnobLink<DistortionParameters::tone, ToneStage, toneSetter>>;
};
