/*
 * Supplies the name and default value of each Tessary parameter from two arrays that must keep the
 * order of enum Index.
 */
#include "modules/amps/tessary/TessaryCores.h"

namespace TessaryParameters
{
const char* name (int index)
{
    // A new Index entry needs its name here, since an unfilled slot would be a null pointer.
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
