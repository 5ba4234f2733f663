#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

// Opening an audio file for playback: the formats this build decodes, the
// checks every file passes before a decoder sees it, and the bounds of what a
// reader may declare.
namespace ZennetAudioFile
{
constexpr double minRate = 1000.0, maxRate = 768000.0;
// The player's channel limit, the same for every format (the platform's WAV
// and AIFF readers move at most 5,760 bytes of frames a pass: 128 channels of
// 32 bits fit).
constexpr int maxChannels = 128;
// The loudest sample a file may give (+36 dB): beyond it a float file is clamped.
constexpr float maxSample = 64.0f;

// "*.wav;*.aiff;*.aif;*.flac;*.ogg": what this build decodes.
const juce::String& wildcard();
// A name whose extension is one of the wildcard's (any case).
bool hasListedExtension (const juce::String& path);

enum class Status
{
    ok,
    missing,
    notRegularFile, // a folder, FIFO or device, or a link to one
    unreadable      // no decoder takes it, or what it declares is refused
};

// Where a file's samples were found to end, in frames: learnt when a read
// returns nothing before the length the file declared (a file cut short, or
// cut while it plays). One thread at a time (the one that reads).
class DataEnd
{
public:
    juce::int64 frames() const { return end; }
    void at (juce::int64 frame) { end = std::min (end, std::max ((juce::int64) 0, frame)); }

private:
    juce::int64 end = std::numeric_limits<juce::int64>::max();
};

// What the reading thread is told between reads: whether the decode is
// abandoned (every read then gives nothing, so any decoder ends at once),
// and what else it must keep doing meanwhile (at most every few ms).
struct Hooks
{
    std::function<bool()> abandoned;
    std::function<void()> betweenReads;
};

struct Opened
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    Status status = Status::missing;
    std::shared_ptr<DataEnd> end = std::make_shared<DataEnd>();
};

// A reader on the stream when its first bytes name a format this build reads
// and the header checks pass (ZennetSoundChunks for WAV and AIFF,
// ZennetCodecs for FLAC and Ogg Vorbis): 1 .. maxChannels channels, a rate
// in minRate .. maxRate, a length of at least one frame and no more than its
// bytes can hold. Anything else reaches no decoder.
Opened decode (std::unique_ptr<juce::InputStream> stream);
// The path opened through the checked non-blocking open (no FIFO or device
// can stall it), then decoded; every read consults the hooks, and a read
// that returns nothing ends the stream. Off the audio thread.
Opened open (const juce::String& path, const Hooks& hooks = {});
// A decoded sample as the player plays it: a float file may hold anything,
// so nothing non-finite, subnormal or beyond maxSample reaches the chain.
float playable (float v);
} // namespace ZennetAudioFile
