#pragma once

#include "modules/fx/utility/zennet/ZennetAudioFile.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>

// What the platform's WAV and AIFF readers are given of a file: its format
// chunk and its sample data, behind a header rebuilt from the two. Those
// readers parse every other chunk (text, cue points, loops, XML) by the size
// and contents the file declares, so a hostile chunk can make them read past
// a buffer or allocate gigabytes; the player uses none of it.
namespace ZennetSoundChunks
{
enum class Container
{
    none, // not a WAV or AIFF, or one whose chunks are refused
    wav,
    aiff
};

struct Layout
{
    Container container = Container::none;
    // RIFF (RF64 beyond 4 GB) or FORM, the format chunk, the sample chunk's header.
    std::array<std::uint8_t, 112> header {};
    int headerBytes = 0;
    // The file's sample data: at most what its bytes hold.
    juce::int64 dataStart = 0, dataBytes = 0;
    // Bytes of one frame of all channels.
    int frameBytes = 0;
};

// The file's layout when it is a RIFF WAVE (or RF64) with a format chunk of
// 1 to ZennetAudioFile::maxChannels channels and 8, 16, 24 or 32 bits followed by a data chunk, or a
// FORM AIFF (or AIFC) with a common chunk of such channels and bits and a sound data chunk,
// in either order; the first of each is taken. Anything else: none. The
// stream is left at its start.
Layout find (juce::InputStream& file);

// The rebuilt header, then the file's sample data read from the file as
// asked (nothing is copied ahead). A read of the data that comes back short
// ends the stream there, and notes the frame in `end`.
class Stream final : public juce::InputStream
{
public:
    Stream (std::unique_ptr<juce::InputStream> file, const Layout& layout,
            std::shared_ptr<ZennetAudioFile::DataEnd> end = std::make_shared<ZennetAudioFile::DataEnd>());

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;
    int read (void* destination, int bytes) override;

private:
    std::unique_ptr<juce::InputStream> file;
    Layout layout;
    std::shared_ptr<ZennetAudioFile::DataEnd> end;
    juce::int64 position = 0;
};
} // namespace ZennetSoundChunks
