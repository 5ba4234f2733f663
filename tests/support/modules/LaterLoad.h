#pragma once

#include "support/modules/ModuleTestSupport.h"

#include <string>
#include <vector>

// What a loader plays after a file is loaded into it while it plays, beside
// what one plays that had the file before its preparation.
struct LaterAndFreshLoads
{
    StereoSignal later, fresh;
};

// Both modules set by configure (before preparation, at 48 kHz); the later
// one plays beforeLoad (module) before its file arrives. Text parameter 0
// takes the path.
template <class Model, class Configure, class BeforeLoad>
LaterAndFreshLoads playLaterAndFreshLoads (const std::string& path, const std::vector<float>& signal, int block,
                                           Configure&& configure, BeforeLoad&& beforeLoad)
{
    Model later, fresh;
    configure (later);
    prepareModule (later, 48000.0f, block);
    beforeLoad (later);
    later.setTextParameter (0, path);
    later.calcTextParameter (0);

    configure (fresh);
    fresh.setTextParameter (0, path);
    prepareModule (fresh, 48000.0f, block);
    return { runBlocks (later, signal, signal, block), runBlocks (fresh, signal, signal, block) };
}
