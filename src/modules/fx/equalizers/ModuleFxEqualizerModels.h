/*
 * Builds the four graphic equalizer models from shared templates. FxFrame wraps a signal core, and
 * FrameKind wraps that frame with the kind's state entries, name, description and category. The
 * seven-band kinds share one core template and differ in its SevenBandKinds argument and in their
 * texts; the Decaplex has a core of its own.
 */
#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/equalizers/DecaplexEqCore.h"
#include "modules/fx/equalizers/SevenBandEqCore.h"

// The graphic equalizers, one line each; "MODULESTATE" in
// parameter order.
using GuitarGraphicEq = FxFrame<SevenBandEqCore<SevenBandKinds::guitar>>;
using BassGraphicEq = FxFrame<SevenBandEqCore<SevenBandKinds::bass>>;
using WideGraphicEq = FxFrame<SevenBandEqCore<SevenBandKinds::wide>>;
using DecaplexGraphicEq = FxFrame<DecaplexEqCore>;

using ModuleFxGuitarGraphicEqualizerModel = FrameKind<GuitarGraphicEq, stateEntriesOf<GuitarGraphicEq::table>,
                                                      "Guitar Graphic Equalizer",
                                                      "Frequency range tuned for electric guitar.", "Equalizer", "1.0.1">;
using ModuleFxBassGraphicEqualizerModel = FrameKind<BassGraphicEq, stateEntriesOf<BassGraphicEq::table>,
                                                    "Bass Graphic Equalizer",
                                                    "Frequency range tuned for bass instruments.", "Equalizer", "1.0.1">;
using ModuleFxWideGraphicEqualizerModel = FrameKind<WideGraphicEq, stateEntriesOf<WideGraphicEq::table>,
                                                    "Wide Graphic Equalizer", "All-purpose wide band frequency range.",
                                                    "Equalizer", "1.0.1">;
using ModuleFxDecaplexGraphicEqualizerModel = FrameKind<DecaplexGraphicEq, stateEntriesOf<DecaplexEqParameters::table>,
                                                        "Decaplex Graphic Equalizer",
                                                        "Decaplex 10-Band Graphic Equalizer.", "Equalizer", "1.0.0">;

// These keep files that include this header from instantiating the frames' members themselves; the
// definitions are in ModuleFxEqualizerModels.cpp. A frame added here needs its line there too, or
// code that uses it fails to link.
extern template class FxFrame<SevenBandEqCore<SevenBandKinds::guitar>>;
extern template class FxFrame<SevenBandEqCore<SevenBandKinds::bass>>;
extern template class FxFrame<SevenBandEqCore<SevenBandKinds::wide>>;
extern template class FxFrame<DecaplexEqCore>;
