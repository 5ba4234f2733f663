#include "modules/fx/dynamics/TransistorCurveReader.h"

void TransistorCurveReader::load (const juce::String& tableName, float rate)
{
    setSampleRate (rate);
    setTable (tableName, false);
    setOversampling (0);
    calc();
    fillTableData();
}
