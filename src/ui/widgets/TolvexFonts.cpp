#include "ui/widgets/TolvexFonts.h"

#include "TolvexFontData.h"

namespace
{
// Released with JUCE's other shutdown objects, before the font engine goes.
class EmbeddedTypefaces : public juce::DeletedAtShutdown
{
public:
    ~EmbeddedTypefaces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr get (bool bold)
    {
        auto& face = bold ? boldFace : regularFace;
        if (face == nullptr)
            face = bold ? juce::Typeface::createSystemTypefaceFor (TolvexFontData::LiberationSansBold_ttf,
                                                                  (size_t) TolvexFontData::LiberationSansBold_ttfSize)
                        : juce::Typeface::createSystemTypefaceFor (TolvexFontData::LiberationSansRegular_ttf,
                                                                  (size_t) TolvexFontData::LiberationSansRegular_ttfSize);
        return face;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (EmbeddedTypefaces)

private:
    juce::Typeface::Ptr regularFace, boldFace;
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)

bool isLayoutFace (const juce::String& name)
{
    return name == TolvexFonts::layoutFaceName || name == "Liberation Sans"
           || name == juce::Font::getDefaultSansSerifFontName();
}
} // namespace

namespace TolvexFonts
{
juce::Font arial (float height, int styleFlags)
{
    const bool bold = (styleFlags & juce::Font::bold) != 0;
    juce::Font font (EmbeddedTypefaces::getInstance()->get (bold));
    font.setHeight (height);
    // (An italic flag would drop the embedded face: the layouts use none.)
    font.setUnderline ((styleFlags & juce::Font::underlined) != 0);
    return font;
}

juce::Font fromDescription (const juce::String& faceName, float height, int styleFlags)
{
    if (isLayoutFace (faceName))
        return arial (height, styleFlags);
    return juce::Font (faceName, height, styleFlags);
}

juce::Typeface::Ptr typefaceFor (const juce::Font& font)
{
    if (! isLayoutFace (font.getTypefaceName()))
        return nullptr;
    return EmbeddedTypefaces::getInstance()->get (font.isBold());
}
} // namespace TolvexFonts
