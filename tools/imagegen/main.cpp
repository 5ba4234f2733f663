/*
 * Draws a table of pictures into PNG files, passes the same encoded bytes on to be embedded as
 * C++, and lays the drawn strips out on a contact sheet. The whole table is checked before the
 * first write, so a bad entry stops the run with the output folder untouched. Wrong arguments end
 * with exit code 2, a later failure with 1; files written before such a failure stay where they
 * are.
 */
#include "ContactSheet.h"
#include "Embedding.h"
#include "ImageCatalogue.h"

#include <cstdio>
#include <set>

// qorbit_imagegen <regular.ttf> <bold.ttf> <output folder> <namespace,namespace,...>
// Draws every picture of the table into <output>/png, writes the C++ that
// embeds them into <output>/include and <output>/src, and the review sheet
// <output>/contact-sheet.png.
int main (int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf (stderr, "usage: %s <regular.ttf> <bold.ttf> <output folder> <namespaces, comma separated>\n", argv[0]);
        return 2;
    }
    juce::String error;
    const auto fonts = imagegen::Fonts::load (juce::File (argv[1]), juce::File (argv[2]), error);
    if (! fonts)
    {
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
        return 1;
    }
    // A relative output folder is taken from the working directory; getChildFile keeps an absolute
    // one as it is.
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));
    std::vector<std::string> namespaces;
    for (const auto& ns : juce::StringArray::fromTokens (argv[4], ",", ""))
        namespaces.push_back (ns.trim().toStdString());

    const auto& pictures = imagegen::imageCatalogue();
    std::set<std::string> seen;
    for (const auto& picture : pictures)
    {
        const auto key = picture.nameSpace + "::" + picture.name;
        const bool knownNamespace = std::find (namespaces.begin(), namespaces.end(), picture.nameSpace) != namespaces.end();
        // The name must end in _png because the file name below drops its last four characters:
        // knob_png in namespace ui becomes ui_knob.png. The key is inserted only after the tests
        // before it pass, and two namespaces may share a name.
        if (! knownNamespace || ! imagegen::isIdentifier (picture.name) || ! juce::String (picture.name).endsWith ("_png")
            || ! seen.insert (key).second || picture.frameWidth <= 0
            || picture.frameHeight <= 0 || picture.frameCount <= 0 || ! picture.paint)
        {
            std::fprintf (stderr, "bad table entry %s: unknown namespace, duplicate or invalid name, or no frames\n", key.c_str());
            return 1;
        }
    }

    const auto pngFolder = out.getChildFile ("png");
    if (! pngFolder.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", pngFolder.getFullPathName().toRawUTF8());
        return 1;
    }
    // Filled in table order, so strips[i] belongs to pictures[i] when the contact sheet is drawn.
    std::vector<juce::Image> strips;
    std::vector<imagegen::EncodedImage> encoded;
    for (const auto& picture : pictures)
    {
        strips.push_back (imagegen::renderStrip (picture, *fonts));
        auto png = imagegen::encodePng (strips.back());
        const auto file = pngFolder.getChildFile (picture.nameSpace + "_" + picture.name.substr (0, picture.name.size() - 4) + ".png");
        // The bytes are written before they are moved into the list; png must not be read after
        // that.
        if (! imagegen::writeIfChanged (file, png.getData(), png.getSize()))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        encoded.push_back ({ picture.nameSpace, picture.name, std::move (png) });
    }
    if (! imagegen::writeEmbedding (out, namespaces, encoded, error))
    {
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
        return 1;
    }
    const auto sheet = imagegen::encodePng (imagegen::drawContactSheet (pictures, strips, *fonts));
    const auto sheetFile = out.getChildFile ("contact-sheet.png");
    if (! imagegen::writeIfChanged (sheetFile, sheet.getData(), sheet.getSize()))
    {
        std::fprintf (stderr, "cannot write %s\n", sheetFile.getFullPathName().toRawUTF8());
        return 1;
    }
    return 0;
}
