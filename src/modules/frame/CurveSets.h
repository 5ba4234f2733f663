#pragma once

#include <juce_core/juce_core.h>

// The curve sets a module reads in its constructor: a table's data, or a
// stage that owns its tables, anything with load (folder, stem).
template <class Set>
struct NamedCurves
{
    Set& set;
    const char* stem;
};

template <class Set>
NamedCurves<Set> curves (Set& set, const char* stem)
{
    return { set, stem };
}

// Reads the sets in order (a set named by no stem is not read); the first
// that is missing or refused stops the reading. True only when every set
// loaded: a module plays on all its curves or passes its input through
// (ModuleFrame::finishConstruction).
template <class... Sets>
bool loadAll (const juce::File& folder, NamedCurves<Sets>... sets)
{
    return ((sets.stem == nullptr || sets.set.load (folder, sets.stem)) && ...);
}
