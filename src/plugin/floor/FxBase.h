#pragma once

#include "dsp/core/DspBase.h"

#include <atomic>
#include <cstddef>
#include <memory>

// A block processor with normalised float parameters, an expected block size
// and a tempo. Parameters are written on the message or automation thread and
// read on the audio thread, so each one is an atomic (relaxed is enough: each
// value stands alone).
class FxBase : public FxModuleBase
{
public:
    FxBase() = default;

    virtual void setParameter (int index, float value) = 0;
    virtual void calcParameter (int index) = 0;
    virtual float getDefaultParameter (int index) = 0;

    // 0 for an index outside the table, so a stale index never reads past it.
    virtual float getParameter (int index) const
    {
        return isParameterIndex (index) ? parameters[(size_t) index].load (std::memory_order_relaxed) : 0.0f;
    }

    virtual std::atomic<float>* getAllParameters() { return parameters.get(); }
    // "" for an index outside the table.
    virtual const char* getParameterName (int index) = 0;
    virtual int getParameterNum() const { return parameterNum; }

    virtual void setExpectedSampleFrame (int n, bool reallocate) = 0;
    virtual int getExpectedSampleFrame() const { return expectedSampleFrame; }
    virtual void changeBufferSize (int n, bool reallocate) = 0;

    virtual void setBpm (float newBpm) { bpm.store (newBpm, std::memory_order_relaxed); }
    virtual float getBpm() const { return bpm.load (std::memory_order_relaxed); }

    virtual void forceCalcParams() = 0;

    bool isParameterIndex (int index) const { return parameters != nullptr && index >= 0 && index < parameterNum; }

protected:
    // For concrete constructors: allocates the table (all 0) before the
    // defaults are applied through setParameter.
    void allocateParameters (int count)
    {
        parameters = std::make_unique<std::atomic<float>[]> ((size_t) count);
        for (int i = 0; i < count; ++i)
            parameters[(size_t) i].store (0.0f, std::memory_order_relaxed);
        parameterNum = count;
    }

    // Stores entry index; an index outside the table is ignored.
    bool storeParameter (int index, float value)
    {
        if (! isParameterIndex (index))
            return false;
        parameters[(size_t) index].store (value, std::memory_order_relaxed);
        return true;
    }

    // Entry index of a per-parameter table (names, defaults); fallback outside it.
    template <typename T, std::size_t N>
    static T tableEntry (const T (&table)[N], int index, T fallback)
    {
        return index >= 0 && index < (int) N ? table[index] : fallback;
    }

    // Sets every parameter to its default through the subclass's setter.
    void applyDefaultParameters()
    {
        for (int i = 0; i < parameterNum; ++i)
            setParameter (i, getDefaultParameter (i));
    }

    std::unique_ptr<std::atomic<float>[]> parameters;
    int parameterNum = 0;
    int expectedSampleFrame = 0;
    std::atomic<float> bpm { 120.0f };
    // Tempo last acted on by a tempo-synchronised subclass; -1 forces the first
    // block to recompute.
    float lastBpm = -1.0f;
};
