/*
 * Looks up a parameter's name and default by its Index value, falling back to an empty string or
 * zero outside the range.
 */
#include "modules/amps/gravorn/GravornCores.h"

namespace GravornParameters
{
const char* name (int index)
{
    static const char* const names[count] { "OnBypass", "Channel", "Gain",   "Low", "Mid",         "High",
                                            "Presence", "Master",  "Bias",   "Sag", "Oversampling" };
    return index >= 0 && index < count ? names[index] : "";
}

float defaultValue (int index)
{
    // Follows the enum's order; a trailing entry left out would still compile, as 0.
    static const float defaults[count] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f };
    return index >= 0 && index < count ? defaults[index] : 0.0f;
}
} // namespace GravornParameters
