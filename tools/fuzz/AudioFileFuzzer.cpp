// The audio player's opening and decoding path on arbitrary bytes: whatever
// format takes them (WAV, AIFF, FLAC, Ogg Vorbis) is read whole (up to a frame
// cap), forwards and after a seek back, and every declared rate and channel
// count must lie within the player's bounds. The samples may be anything (a
// float file can hold NaNs): the player cleans them (ZennetAudioFile::playable).
#include "modules/fx/utility/zennet/ZennetAudioFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    constexpr juce::int64 frameCap = 1 << 16;
    constexpr int block = 4096;
    auto opened = ZennetAudioFile::decode (std::make_unique<juce::MemoryInputStream> (data, size, false));
    if (opened.status != ZennetAudioFile::Status::ok)
        return 0;
    auto& reader = *opened.reader;
    if (! (reader.sampleRate >= ZennetAudioFile::minRate && reader.sampleRate <= ZennetAudioFile::maxRate)
        || reader.numChannels < 1 || reader.numChannels > (unsigned int) ZennetAudioFile::maxChannels || reader.lengthInSamples < 1)
        std::abort();
    juce::AudioBuffer<float> buffer (2, block);
    const auto frames = std::min (reader.lengthInSamples, frameCap);
    for (juce::int64 at = 0; at < frames; at += block)
    {
        const int n = (int) std::min<juce::int64> (block, frames - at);
        reader.read (&buffer, 0, n, at, true, true);
    }
    // A seek back into the middle (a FLAC or Ogg reader seeks its decoder).
    reader.read (&buffer, 0, (int) std::min<juce::int64> (block, frames), frames / 2, true, true);
    return 0;
}
