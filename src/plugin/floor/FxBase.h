#pragma once

#include "dsp/core/DspBase.h"

#include <atomic>
#include <algorithm>
#include <cstddef>
#include <cstdint>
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

    // Most kinds only size their buffers to the host's block.
    virtual void setExpectedSampleFrame (int n, bool reallocate)
    {
        expectedSampleFrame = n > 0 ? n : 0;
        changeBufferSize (expectedSampleFrame, reallocate);
    }
    virtual int getExpectedSampleFrame() const { return expectedSampleFrame; }
    virtual void changeBufferSize (int n, bool reallocate) = 0;

    virtual void setBpm (float newBpm) { bpm.store (newBpm, std::memory_order_relaxed); }
    virtual float getBpm() const { return bpm.load (std::memory_order_relaxed); }

    virtual void forceCalcParams() = 0;

    bool isParameterIndex (int index) const { return parameters != nullptr && index >= 0 && index < parameterNum; }

    // Any thread, lock-free: calcParameter (index) at the audio thread's next
    // block start (see ModuleModel for the rule). An index outside the table
    // is ignored.
    void requestCalcParameter (int index)
    {
        if (! isParameterIndex (index))
            return;
        calcRequests[(size_t) (index / 64)].fetch_or (std::uint64_t (1) << (index % 64), std::memory_order_acq_rel);
        calcRequested.store (true, std::memory_order_release);
    }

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
        // A plain load first: most blocks have nothing to do.
        if (! calcRequested.load (std::memory_order_relaxed) || ! calcRequested.exchange (false, std::memory_order_acq_rel))
            return;
        for (int w = 0; w * 64 < parameterNum; ++w)
        {
            auto bits = calcRequests[(size_t) w].exchange (0, std::memory_order_acq_rel);
            for (int b = 0; bits != 0; ++b, bits >>= 1)
                if ((bits & 1) != 0)
                    apply (w * 64 + b);
        }
    }

    bool hasCalcRequests() const { return calcRequested.load (std::memory_order_acquire); }

protected:
    // For concrete constructors: allocates the table (all 0) before the
    // defaults are applied through setParameter.
    void allocateParameters (int count)
    {
        parameters = std::make_unique<std::atomic<float>[]> ((size_t) count);
        for (int i = 0; i < count; ++i)
            parameters[(size_t) i].store (0.0f, std::memory_order_relaxed);
        const int words = (count + 63) / 64;
        calcRequests = std::make_unique<std::atomic<std::uint64_t>[]> ((size_t) std::max (1, words));
        for (int w = 0; w < std::max (1, words); ++w)
            calcRequests[(size_t) w].store (0, std::memory_order_relaxed);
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
    // One bit per parameter asking for calcParameter, and whether any is set.
    std::unique_ptr<std::atomic<std::uint64_t>[]> calcRequests;
    std::atomic<bool> calcRequested { false };
    int expectedSampleFrame = 0;
    std::atomic<float> bpm { 120.0f };
    // Tempo last acted on by a tempo-synchronised subclass; -1 forces the first
    // block to recompute.
    float lastBpm = -1.0f;
};
