#pragma once

#include "plugin/floor/ModuleModel.h"

#include <atomic>

// Who computes an effect's coefficients, and when. Coefficients, smoother
// targets, oscillator steps and waveform constants belong to the audio
// thread: calcParameter, from whatever thread (panel, undo, presets, host
// automation), only marks the parameter (ModuleModel::requestCalcParameter), and
// the module's own work for it runs at the next block start. Everything else
// runs while no block can: construction, preparation, forceCalcParams.
// Until the first forceCalcParams, blocks pass untouched.
class FxBlockStart
{
public:
    // forceCalcParams, once everything is computed: blocks may run.
    void settle() { settled.store (true, std::memory_order_release); }
    // resetCoeffs: the coefficients are gone until the next forceCalcParams.
    void unsettle() { settled.store (false, std::memory_order_release); }
    bool isSettled() const { return settled.load (std::memory_order_acquire); }

    // Audio thread, processBlock's start: false while unsettled (the block
    // is left untouched); otherwise apply (index) for each parameter marked
    // since the last block.
    template <class Apply>
    bool begin (ModuleModel& module, Apply&& apply)
    {
        if (! isSettled())
            return false;
        module.applyCalcRequests (apply);
        return true;
    }

private:
    std::atomic<bool> settled { false };
};
