#pragma once

#include <memory>

// The tuner as the processor sees it: prepared with the floor and fed every
// block before the input stage. The engine is a module kind of its own (the
// module factory makes it); the editor's display talks to the engine itself.
//
// Threads: prepareTuner from any one thread at a time, even while blocks run
// (it only publishes a set-up the audio thread takes at a block start);
// feedTuner on the audio thread.
class TunerEngine
{
public:
    virtual ~TunerEngine() = default;

    virtual void prepareTuner (float sampleRate, int blockSize, bool reallocate) = 0;
    // Analyses the block, and silences it while the tuner is on and muted.
    virtual void feedTuner (float* block, int n) = 0;
    virtual void feedTuner (float* left, float* right, int n) = 0;
};

// Never null. Defined by the module factory, the one place that names module classes.
std::unique_ptr<TunerEngine> createTunerEngine();
