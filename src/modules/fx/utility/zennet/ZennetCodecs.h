#pragma once

#include "modules/fx/utility/zennet/ZennetAudioFile.h"

#include <cstdint>
#include <memory>
#include <optional>

// The compressed formats the player reads, FLAC and Ogg Vorbis: a check of
// each header before a decoder sees the file, and a reader of our own over
// the codec libraries that checks every frame against that header (the
// platform's readers take a frame's channels from the header alone, and
// read past a frame that holds fewer, or wait on a stream that ends early).
namespace ZennetCodecs
{
enum class Kind
{
    none,
    flac, // "fLaC", after an ID3v2 tag or not
    ogg   // an Ogg page, whose first packet must be a Vorbis identification header
};

// What the first bytes name; the stream is left at its start.
Kind identify (juce::InputStream& in);

struct FlacHeader
{
    int channels = 0, bits = 0, minBlock = 0, maxBlock = 0;
    double rate = 0.0;
    juce::int64 totalFrames = 0; // 0: not declared (the reader counts them)
    juce::int64 audioStart = 0;  // the first byte after the metadata blocks
};

// The stream information block and the metadata blocks' chain: 1 .. 8
// channels of 4 .. 32 bits, a rate in the player's bounds, a largest block of
// 16 .. 65535 frames, every block within the file, some audio after them and
// no more frames declared than its bytes can hold.
std::optional<FlacHeader> checkFlac (juce::InputStream& in);

struct VorbisHeader
{
    int channels = 0, shortBlock = 0, longBlock = 0;
    double rate = 0.0;
};

// The first page (a beginning of stream, its segments within the file) and
// its identification header: Vorbis version 0, 1 .. maxChannels channels, a
// rate in bounds, block sizes of 64 .. 8192 frames, the framing bit.
std::optional<VorbisHeader> checkOgg (juce::InputStream& in);

// A reader when the checks pass and the codec opens the file; every frame
// (FLAC) or link (Ogg) that does not match the header ends the file there,
// as does a read that returns nothing (noted in `end`).
std::unique_ptr<juce::AudioFormatReader> openFlac (std::unique_ptr<juce::InputStream> in,
                                                   std::shared_ptr<ZennetAudioFile::DataEnd> end);
std::unique_ptr<juce::AudioFormatReader> openOgg (std::unique_ptr<juce::InputStream> in,
                                                  std::shared_ptr<ZennetAudioFile::DataEnd> end);
} // namespace ZennetCodecs
