/*
 * Pairs each model's curve members with the file names they are read from, and gives the frame its
 * channel and oversampling indices. Each load returns what loadAll reports for the folder. The
 * giveTo templates in the header hand the same members to the tube stages, so a name set beside
 * the wrong member puts a wrong curve on a tube with no compile error.
 */
#include "modules/amps/nnt/NNTCores.h"

namespace NNTParameters
{
ModuleFrameConfig frameConfig()
{
    ModuleFrameConfig config;
    config.channelParameter = channel;
    config.oversamplingParameter = oversampling;
    return config;
}
} // namespace NNTParameters

bool NNTACurves::load (const juce::File& folder)
{
    return loadAll (folder, curves (first, "NNT00TP1"), curves (second, "NNT00TP2"), curves (third, "NNT00TP3"),
                    curves (fourth, "NNT00TP4"), curves (fifth, "NNT00TP5"), curves (sixth, "NNT00TP6"),
                    curves (secondCh3, "NNT01TP2"), curves (seventh, "NNT00TP7"), curves (inverter, "NNT00TPI"),
                    curves (power, "NNT00TPA"));
}

bool NNTBCurves::load (const juce::File& folder)
{
    return loadAll (folder, curves (first, "NNT10TP1"), curves (second, "NNT10TP2"), curves (third, "NNT10TP3"),
                    curves (secondCh3, "NNT11TP2"), curves (thirdCh3, "NNT11TP3"), curves (fourthCh3, "NNT11TP4"),
                    curves (fifthCh3, "NNT11TP5"), curves (sixthCh3, "NNT11TP6"), curves (seventh, "NNT10TP7"),
                    curves (inverter, "NNT10TPI"), curves (power, "NNT10TPA"));
}

bool NNTCCurves::load (const juce::File& folder)
{
    // The zener curve goes through curveFile with a full file name, where the tubes go through
    // curves with a bare stem.
    return loadAll (folder, curves (first, "NNT20TP1"), curves (second, "NNT20TP2"), curves (third, "NNT20TP3"),
                    curves (fourth, "NNT20TP4"), curves (fifth, "NNT20TP5"), curves (firstCh3, "NNT21TP1"),
                    curveFile (zenerCh3, "NNT21ZP1.dat"), curves (secondCh3, "NNT21TP2"),
                    curves (thirdCh3, "NNT21TP3"), curves (fourthCh3, "NNT21TP4"), curves (fifthCh3, "NNT21TP5"),
                    curves (sixthCh3, "NNT21TP6"), curves (inverter, "NNT20TPI"), curves (power, "NNT20TPA"));
}
