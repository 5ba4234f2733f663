#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The interface's typeface. The layouts name "Arial"; the plug-in carries a
// metric-compatible face of its own (Liberation Sans) so that text fits the
// same on every machine, installed fonts or not.
namespace TolvexFonts
{
// The layouts' face name.
inline const juce::String layoutFaceName { "Arial" };

// The embedded face: juce::Font::bold selects the bold face, underlined is
// applied; there is no italic face.
juce::Font arial (float height, int styleFlags = juce::Font::plain);

// A font described by face name, height and style: "Arial" and the toolkit's
// default sans-serif name give the embedded face, any other name the
// toolkit's lookup.
juce::Font fromDescription (const juce::String& faceName, float height, int styleFlags);

// The embedded typeface for a font whose face is "Arial" or the default
// sans-serif; null for any other face.
juce::Typeface::Ptr typefaceFor (const juce::Font& font);
} // namespace TolvexFonts
