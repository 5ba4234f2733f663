#pragma once

// Where a reverb's tank differs from the Hall, declared by name (see
// ReverbCore): a misspelt field does not compile.
struct ReverbTankTraits
{
    bool decayLaw = false;
    bool keepsTailOnStereoChange = false;
    bool keepsTailThroughRecompute = false;
    int inputBlock = 0;
    bool clearsAtNewRate = false;
    // process (x, w, n): a mono block in runs, the bits of single samples.
    bool monoRuns = false;
};
