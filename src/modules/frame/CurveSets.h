#pragma once

#include <juce_core/juce_core.h>

// The curve sets a module reads in its constructor: a table's data, or a
// stage that owns its tables, anything with load (folder, stem); a
// one-dimensional curve may be named by its whole file name instead
// (loadFile (folder, fileName): "BD2OPAMP.dat").
template <class Set, bool wholeName = false>
struct NamedCurves
{
    Set& set;
    const char* stem;

    bool loadFrom (const juce::File& folder) const
    {
        if constexpr (wholeName)
            return set.loadFile (folder, stem);
        else
            return set.load (folder, stem);
    }
};

template <class Set>
NamedCurves<Set> curves (Set& set, const char* stem)
{
    return { set, stem };
}

// A curve read by its whole file name.
template <class Set>
NamedCurves<Set, true> curveFile (Set& set, const char* fileName)
    requires requires (Set& s, const juce::File& folder, const char* name) { s.loadFile (folder, name); }
{
    return { set, fileName };
}

// Reads the sets in order (a set named by no stem is not read); the first
// that is missing or refused stops the reading. True only when every set
// loaded: a module plays on all its curves or passes its input through
// (ModuleFrame::finishConstruction).
template <class... Sets, bool... wholeNames>
bool loadAll (const juce::File& folder, NamedCurves<Sets, wholeNames>... sets)
{
    return ((sets.stem == nullptr || sets.loadFrom (folder)) && ...);
}
