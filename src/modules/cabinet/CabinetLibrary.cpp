/*
 * Finds and reads microphone recordings, treating both the names and the file contents as
 * untrusted. readMicrophone() picks the layout from the cabinet name, lets microphoneFile() build
 * the path from names that pass isPlainName(), and accepts the file only at the exact size of that
 * layout. Each sample then goes through bounded() on its way into the caller's array.
 */
#include "modules/cabinet/CabinetLibrary.h"

#include "dsp/tables/DataLibrary.h"
#include "modules/cabinet/CabinetImpulse.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/SafeXml.h"

#include <algorithm>
#include <cmath>

namespace CabinetLibrary
{
namespace
{
// A crafted file must not make the convolution overflow: a value that is not
// finite reads as 0, and magnitudes stop at a level no real response reaches.
float bounded (float value)
{
    constexpr float limit = 1000.0f;
    // The finite test has to come first, since std::clamp hands NaN back unchanged.
    return std::isfinite (value) ? std::clamp (value, -limit, limit) : 0.0f;
}
} // namespace

juce::File installedFolder()
{
    return DataLibrary::libraryFolder (CabinetFiles::libraryName);
}

bool isPlainName (const juce::String& name)
{
    return name.isNotEmpty() && PresetPaths::isUsableText (name) && ! name.containsChar ('/')
           && ! name.containsChar ('\\') && ! name.contains ("..");
}

juce::File microphoneFile (const juce::File& library, const juce::String& cabinet, const juce::String& microphone)
{
    if (library == juce::File() || ! isPlainName (cabinet) || ! isPlainName (microphone))
        return {};
    return library.getChildFile (cabinet).getChildFile (microphone + CabinetFiles::fileExtension);
}

bool readMicrophone (const juce::File& library, const juce::String& cabinet, const juce::String& microphone,
                     std::vector<float>& responses, float& gain)
{
    const bool mixReady = cabinet == CabinetFiles::mixReadyCabinet;
    const auto expected = mixReady ? CabinetFiles::mixReadyFileBytes : CabinetFiles::fileBytes;
    const int header = mixReady ? CabinetFiles::mixReadyHeaderBytes : CabinetFiles::headerBytes;
    const auto count = (std::size_t) (mixReady ? 1 : CabinetFiles::responsesPerFile) * CabinetFiles::responseLength;
    // Sized and zeroed before anything can fail, so a caller that ignores the result still holds a
    // silent response of the full length.
    responses.assign (count, 0.0f);
    gain = 0.0f;

    const auto file = microphoneFile (library, cabinet, microphone);
    if (file == juce::File())
        return false;
    // One byte more than the layout lets a long file show itself.
    juce::MemoryBlock bytes;
    // The sizes are 152 + 12 * 8192 * 4 = 393368 bytes for twelve responses and 144 + 8192 * 4 =
    // 32912 for Mix Ready; the exact match keeps the loop below inside the buffer.
    if (SafeXml::readRegularFile (file, expected + 1, bytes) != SafeXml::Status::ok || bytes.getSize() != expected)
        return false;

    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    for (std::size_t i = 0; i < count; ++i)
        responses[i] = bounded (CabinetFiles::readFloat (data + header + 4 * i));
    // The twelve-response layout has no gain read from it and reports unity.
    gain = mixReady ? bounded (CabinetFiles::readFloat (data + CabinetFiles::mixReadyGainOffset)) : 1.0f;
    return true;
}
} // namespace CabinetLibrary
