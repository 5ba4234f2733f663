#include "modules/amps/tessary/TessaryCores.h"

namespace TessaryParameters
{
const char* name (int index)
{
    static const char* const names[count] { "OnBypass", "Channel", "Gain", "Low",    "Mid",         "High",
                                            "Presence", "Bias",    "Sag",  "Master", "Oversampling" };
    return index >= 0 && index < count ? names[index] : "";
}

float defaultValue (int index)
{
    static const float defaults[count] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}
} // namespace TessaryParameters

JTM45::JTM45 (const juce::File& folder)
{
    name = "JTM45";
    const bool loaded = loadAll (folder, curves (t1, "TSY0T1"), curves (t2, "TSY0T2"), curves (ti, "TSY0TI"),
                                 curves (tp, "TSY0TP"));
    if (loaded)
    {
        clean.pre.setCurves (t1, t2);
        clean.power.setCurves (ti, tp);
        drive.pre.setCurves (t1, t2);
        drive.power.setCurves (ti, tp);
    }
    finishConstruction (loaded);
}

JCM800::JCM800 (const juce::File& folder)
{
    name = "JCM800";
    const bool loaded = loadAll (folder, curves (t1, "TSY1T1"), curves (t2, "TSY1T2"), curves (t3, "TSY1T3"),
                                 curves (ti, "TSY1TI"), curves (tp, "TSY1TP"));
    if (loaded)
    {
        clean.pre.setCurves (t2, t3);
        clean.power.setCurves (ti, tp);
        drive.pre.setCurves (t1, t2, t3);
        drive.power.setCurves (ti, tp);
    }
    finishConstruction (loaded);
}

JCM900::JCM900 (const juce::File& folder)
{
    name = "JCM900";
    const bool loaded = loadAll (folder, curves (t1, "TSY2T1"), curves (d1, "TSY2D1"), curves (t2, "TSY2T2"),
                                 curves (t3, "TSY2T3"), curves (ti, "TSY2TI"), curves (tp, "TSY2TP"));
    if (loaded)
    {
        clean.pre.setCurves (t1, d1, t3);
        clean.power.setCurves (ti, tp);
        drive.pre.setCurves (t1, t2, d1, t3);
        drive.power.setCurves (ti, tp);
    }
    finishConstruction (loaded);
}
