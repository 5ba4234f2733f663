/*
 * Loads a named curve into a reader and keeps one loaded reader per curve, filled on its
 * accessor's first call.
 */
#include "modules/fx/dynamics/TransistorCurveReader.h"

void TransistorCurveReader::load (const juce::String& tableName, float rate)
{
    setSampleRate (rate);
    setTable (tableName, false);
    setOversampling (0);
    calc();
    fillTableData();
}

namespace
{
// The rate only decides when a reader reads again: any one will do.
const TransistorCurveReader& loadedOnce (TransistorCurveReader& reader, const char* tableName)
{
    reader.load (tableName, 88200.0f);
    return reader;
}
} // namespace

const TransistorCurveReader& TransistorCurveReader::sharedB()
{
    static TransistorCurveReader reader;
    // This static's initialiser runs load exactly once, even when several threads make the first
    // call together.
    static const TransistorCurveReader& loaded = loadedOnce (reader, "TransistorB");
    return loaded;
}

const TransistorCurveReader& TransistorCurveReader::sharedC()
{
    // Separate from the reader in sharedB, since load changes which curve is active.
    static TransistorCurveReader reader;
    static const TransistorCurveReader& loaded = loadedOnce (reader, "TransistorC");
    return loaded;
}
