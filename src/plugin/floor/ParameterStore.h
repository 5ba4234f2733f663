#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// Entry index of a per-parameter table (names, defaults); fallback outside it.
template <typename T, std::size_t N>
T tableEntry (const T (&table)[N], int index, T fallback)
{
    return index >= 0 && index < (int) N ? table[index] : fallback;
}

// A set of parameter indexes asking for work, one bit each, any count.
// Any thread marks, lock-free; one thread at a time drains, in index order.
// Sized while no other thread touches it.
class ParameterRequests
{
public:
    void resize (int count)
    {
        size = std::max (0, count);
        words = std::make_unique<std::atomic<std::uint64_t>[]> ((size_t) wordCount());
        clear();
    }

    // An index outside the set is ignored.
    void request (int index)
    {
        if (index < 0 || index >= size)
            return;
        words[(size_t) (index / bitsPerWord)].fetch_or (std::uint64_t (1) << (index % bitsPerWord), std::memory_order_acq_rel);
        // After the bit: a drainer that sees the flag sees the bit.
        requested.store (true, std::memory_order_release);
    }

    // apply (index) for every index marked since the last drain, lowest first.
    template <class Apply>
    void drain (Apply&& apply)
    {
        // A plain load first: most calls have nothing to do.
        if (! requested.load (std::memory_order_relaxed) || ! requested.exchange (false, std::memory_order_acq_rel))
            return;
        for (int w = 0; w * bitsPerWord < size; ++w)
        {
            auto bits = words[(size_t) w].exchange (0, std::memory_order_acq_rel);
            for (int b = 0; bits != 0; ++b, bits >>= 1)
                if ((bits & 1) != 0)
                    apply (w * bitsPerWord + b);
        }
    }

    bool pending() const { return requested.load (std::memory_order_acquire); }

    // Forgets every mark (set-up, while no other thread marks).
    void clear()
    {
        for (int w = 0; w < wordCount(); ++w)
            words[(size_t) w].store (0, std::memory_order_relaxed);
        requested.store (false, std::memory_order_release);
    }

private:
    static constexpr int bitsPerWord = 64;
    int wordCount() const { return std::max (1, (size + bitsPerWord - 1) / bitsPerWord); }

    int size = 0;
    std::unique_ptr<std::atomic<std::uint64_t>[]> words;
    std::atomic<bool> requested { false };
};

// A module's parameters: normalised float values written by any thread and
// read by any (each an atomic; relaxed is enough, each value stands alone),
// and the requests to recompute them.
class ParameterStore
{
public:
    // While no other thread touches the store: count values, all 0, no request.
    void allocate (int count)
    {
        values = std::make_unique<std::atomic<float>[]> ((size_t) count);
        for (int i = 0; i < count; ++i)
            values[(size_t) i].store (0.0f, std::memory_order_relaxed);
        requests.resize (count);
        size = count;
    }

    int count() const { return size; }
    bool contains (int index) const { return values != nullptr && index >= 0 && index < size; }

    // 0 outside the table, so a stale index never reads past it.
    float get (int index) const { return contains (index) ? values[(size_t) index].load (std::memory_order_relaxed) : 0.0f; }
    std::atomic<float>* all() { return values.get(); }

    // False (nothing stored) outside the table.
    bool store (int index, float value)
    {
        if (! contains (index))
            return false;
        values[(size_t) index].store (value, std::memory_order_relaxed);
        return true;
    }

    // What a normalised parameter may hold, from any source: a value clamped
    // to 0..1, nothing for a non-finite one (refused: the parameter keeps its value).
    static std::optional<float> accepted (float value)
    {
        if (! std::isfinite (value))
            return std::nullopt;
        return std::clamp (value, 0.0f, 1.0f);
    }

    // The accepted value, stored; nothing if refused or outside the table.
    std::optional<float> storeAccepted (int index, float value)
    {
        const auto clamped = accepted (value);
        if (! clamped || ! store (index, *clamped))
            return std::nullopt;
        return clamped;
    }

    ParameterRequests requests;

private:
    std::unique_ptr<std::atomic<float>[]> values;
    int size = 0;
};
