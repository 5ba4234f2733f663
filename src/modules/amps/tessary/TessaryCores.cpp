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
    const bool loaded = t1.load (folder, "TSY0T1") && t2.load (folder, "TSY0T2") && ti.load (folder, "TSY0TI")
                        && tp.load (folder, "TSY0TP");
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
    const bool loaded = t1.load (folder, "TSY1T1") && t2.load (folder, "TSY1T2") && t3.load (folder, "TSY1T3")
                        && ti.load (folder, "TSY1TI") && tp.load (folder, "TSY1TP");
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
    const bool loaded = t1.load (folder, "TSY2T1") && d1.load (folder, "TSY2D1") && t2.load (folder, "TSY2T2")
                        && t3.load (folder, "TSY2T3") && ti.load (folder, "TSY2TI") && tp.load (folder, "TSY2TP");
    if (loaded)
    {
        clean.pre.setCurves (t1, d1, t3);
        clean.power.setCurves (ti, tp);
        drive.pre.setCurves (t1, t2, d1, t3);
        drive.power.setCurves (ti, tp);
    }
    finishConstruction (loaded);
}
