#include "Fonts.h"

namespace imagegen
{
namespace
{
// JUCE crashes on data FreeType cannot open, so only font files get that far.
bool looksLikeFontFile (const juce::MemoryBlock& data)
{
    if (data.getSize() < 12)
        return false;
    const auto tag = juce::ByteOrder::bigEndianInt (data.getData());
    return tag == 0x00010000 || tag == juce::ByteOrder::bigEndianInt ("true") || tag == juce::ByteOrder::bigEndianInt ("OTTO");
}

juce::Typeface::Ptr readFace (const juce::File& file, juce::String& error)
{
    juce::MemoryBlock data;
    if (! file.existsAsFile() || ! file.loadFileAsData (data) || data.isEmpty())
    {
        error = "cannot read the font file " + file.getFullPathName();
        return nullptr;
    }
    if (! looksLikeFontFile (data))
    {
        error = "not a font file: " + file.getFullPathName();
        return nullptr;
    }
    auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    if (face == nullptr || face->getName().isEmpty())
    {
        error = "not a usable font file: " + file.getFullPathName();
        return nullptr;
    }
    return face;
}
} // namespace

Fonts::Fonts (juce::Typeface::Ptr regularFaceIn, juce::Typeface::Ptr boldFaceIn)
    : regularFace (std::move (regularFaceIn)), boldFace (std::move (boldFaceIn))
{
}

std::optional<Fonts> Fonts::load (const juce::File& regularFile, const juce::File& boldFile, juce::String& error)
{
    auto regularFace = readFace (regularFile, error);
    if (regularFace == nullptr)
        return std::nullopt;
    auto boldFace = readFace (boldFile, error);
    if (boldFace == nullptr)
        return std::nullopt;
    return Fonts (regularFace, boldFace);
}

// Only the height is ever changed: any style change would send JUCE looking
// for another face among the system's fonts.
juce::Font Fonts::regular (float height) const
{
    return juce::Font (regularFace).withHeight (height);
}

juce::Font Fonts::bold (float height) const
{
    return juce::Font (boldFace).withHeight (height);
}
} // namespace imagegen
