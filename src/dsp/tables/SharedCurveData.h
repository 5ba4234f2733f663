#pragma once

#include "dsp/tables/CurveTableFiles.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <type_traits>

// Curve files decoded once per process and shared read-only: every owner of
// a curve read from the same files reads the one decoded copy. The first load
// of a file decodes it (on the thread that constructs the first owner: the
// message thread or a loader thread, never the audio thread; a lock keeps two
// first loads apart) and the copy is kept until the process ends. A copy is
// found again by each file's path and its identity on disk (device, inode,
// size, modification and change times), so that a file replaced since is read
// anew. A missing or refused file is never kept: the next load tries again.
namespace SharedCurveFiles
{
std::shared_ptr<const Tube1TableData> tube1 (const juce::File& folder, const juce::String& fileName);
std::shared_ptr<const Tube2TableDataPCA> tube2 (const juce::File& folder, const juce::String& stem);
std::shared_ptr<const Diode2TableDataPCA4> diode2 (const juce::File& folder, const juce::String& stem);
} // namespace SharedCurveFiles

// An owner's hold on shared decoded curve data, read as that data (empty until
// a load succeeds). A failed load keeps what the hold had.
template <class Data>
class SharedCurve
{
public:
    // Reads what Data::load (folder, stem) reads.
    bool load (const juce::File& folder, const juce::String& stem)
    {
        if constexpr (std::is_same_v<Data, Tube1TableData>)
            return take (SharedCurveFiles::tube1 (folder, stem + "Output.dat"));
        else if constexpr (std::is_same_v<Data, Tube2TableDataPCA>)
            return take (SharedCurveFiles::tube2 (folder, stem));
        else
            return take (SharedCurveFiles::diode2 (folder, stem));
    }
    // A one-dimensional curve by its whole file name (Tube1TableData::loadFile).
    bool loadFile (const juce::File& folder, const juce::String& fileName)
        requires std::is_same_v<Data, Tube1TableData>
    {
        return take (SharedCurveFiles::tube1 (folder, fileName));
    }

    bool isLoaded() const { return data != nullptr; }
    const Data& get() const { return data != nullptr ? *data : none(); }
    operator const Data&() const { return get(); }
    const Data* operator->() const { return &get(); }

private:
    bool take (std::shared_ptr<const Data> loaded)
    {
        if (loaded == nullptr)
            return false;
        data = std::move (loaded);
        return true;
    }
    static const Data& none()
    {
        static const Data empty;
        return empty;
    }

    std::shared_ptr<const Data> data;
};

using SharedTube1Curve = SharedCurve<Tube1TableData>;
using SharedTube2Curve = SharedCurve<Tube2TableDataPCA>;
using SharedDiode2Curve = SharedCurve<Diode2TableDataPCA4>;
