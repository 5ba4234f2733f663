#pragma once

#include "dsp/core/DspBase.h"
#include "plugin/floor/ParameterStore.h"

#include <atomic>
#include <cstddef>
#include <optional>

// A block processor with normalised float parameters (a ParameterStore), an
// expected block size and a tempo. Parameters are written on the message or
// automation thread and read on the audio thread.
class FxBase : public DspBase
{
public:
    FxBase() { name = "FxBase"; }

    // In-place block processing.
    virtual void process (float* block, int n) = 0;
    virtual void process (float* left, float* right, int n) = 0;

    virtual void setParameter (int index, float value) = 0;
    virtual void calcParameter (int index) = 0;
    virtual float getDefaultParameter (int index) = 0;

    // 0 for an index outside the table, so a stale index never reads past it.
    float getParameter (int index) const { return parameters.get (index); }

    std::atomic<float>* getAllParameters() { return parameters.all(); }
    // "" for an index outside the table.
    virtual const char* getParameterName (int index) = 0;
    int getParameterNum() const { return parameters.count(); }

    // Most kinds only size their buffers to the host's block.
    virtual void setExpectedSampleFrame (int n, bool reallocate)
    {
        expectedSampleFrame = n > 0 ? n : 0;
        changeBufferSize (expectedSampleFrame, reallocate);
    }
    int getExpectedSampleFrame() const { return expectedSampleFrame; }
    virtual void changeBufferSize (int n, bool reallocate) = 0;

    virtual void setBpm (float newBpm) { bpm.store (newBpm, std::memory_order_relaxed); }
    float getBpm() const { return bpm.load (std::memory_order_relaxed); }

    virtual void forceCalcParams() = 0;

    bool isParameterIndex (int index) const { return parameters.contains (index); }

    // Any thread, lock-free: calcParameter (index) at the audio thread's next
    // block start (see ModuleModel for the rule). An index outside the table
    // is ignored.
    void requestCalcParameter (int index) { parameters.requests.request (index); }

    // Audio thread at a block start (or while no block runs): carries out the requests.
    void applyCalcRequests()
    {
        applyCalcRequests ([this] (int index) { calcParameter (index); });
    }

    // The same, the work of each request done by apply (index): for a kind
    // whose calcParameter itself only asks.
    template <class Apply>
    void applyCalcRequests (Apply&& apply)
    {
        parameters.requests.drain (apply);
    }

    bool hasCalcRequests() const { return parameters.requests.pending(); }

protected:
    // For concrete constructors: allocates the table (all 0) before the
    // defaults are applied through setParameter.
    void allocateParameters (int count) { parameters.allocate (count); }

    // Stores entry index; an index outside the table is ignored.
    bool storeParameter (int index, float value) { return parameters.store (index, value); }
    // Stores entry index clamped to 0..1 (ParameterStore::accepted); nothing
    // for a non-finite value or an index outside the table.
    std::optional<float> storeAcceptedParameter (int index, float value) { return parameters.storeAccepted (index, value); }

    // Entry index of a per-parameter table (names, defaults); fallback outside it.
    template <typename T, std::size_t N>
    static T tableEntry (const T (&table)[N], int index, T fallback)
    {
        return index >= 0 && index < (int) N ? table[index] : fallback;
    }

    // Sets every parameter to its default through the subclass's setter.
    void applyDefaultParameters()
    {
        for (int i = 0; i < parameters.count(); ++i)
            setParameter (i, getDefaultParameter (i));
    }

    int expectedSampleFrame = 0;
    std::atomic<float> bpm { 120.0f };
    // Tempo last acted on by a tempo-synchronised subclass; -1 forces the first
    // block to recompute.
    float lastBpm = -1.0f;

private:
    // The values, and the requests for calcParameter.
    ParameterStore parameters;
};
