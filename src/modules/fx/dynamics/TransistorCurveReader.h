#pragma once

#include "dsp/tables/EmbeddedCurveReader.h"
#include "dsp/tables/NL1TableReader.h"

#include <juce_core/juce_core.h>

// The VCA compressor's transistor curves "TransistorB" (the inverting stage)
// and "TransistorC" (the follower), 2049 points over -9..9 each, compiled
// into the program.
class TransistorCurveReader : public EmbeddedCurveReader<NL1TableReader>
{
public:
    explicit TransistorCurveReader (EmbeddedCurveBlocks::Block testBlock = {})
        : EmbeddedCurveReader ({ "TransistorB", "TransistorC" }, testBlock)
    {
    }

    // Loads the curve of that name at the rate and makes it active (setup only).
    void load (const juce::String& tableName, float rate);

    // The curves every VCA compressor reads: decoded once per process, read
    // only afterwards. They do not depend on the rate.
    static const TransistorCurveReader& sharedB();
    static const TransistorCurveReader& sharedC();
};
