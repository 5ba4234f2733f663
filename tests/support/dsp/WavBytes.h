#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// Builds WAV files byte by byte for the reader's tests: any chunk order,
// sizes that lie, odd lengths and truncation.
class WavBytes
{
public:
    struct Format
    {
        std::uint16_t tag = 1;
        std::uint16_t channels = 1;
        std::uint32_t rate = 48000;
        std::uint16_t bits = 16;
        std::int32_t blockAlign = -1; // -1: channels x bytes per sample
    };

    WavBytes() { text ("RIFF"); u32 (0); text ("WAVE"); }

    WavBytes& fmt (const Format& f, std::uint32_t declaredSize = 16)
    {
        const auto align = f.blockAlign >= 0 ? (std::uint16_t) f.blockAlign : (std::uint16_t) (f.channels * f.bits / 8);
        text ("fmt ");
        u32 (declaredSize);
        u16 (f.tag);
        u16 (f.channels);
        u32 (f.rate);
        u32 (f.rate * align);
        u16 (align);
        u16 (f.bits);
        for (std::uint32_t i = 16; i < declaredSize; ++i)
            bytes.push_back (0);
        return *this;
    }

    // A WAVE_FORMAT_EXTENSIBLE "fmt " chunk (format tag 0xFFFE): the fields of
    // f, the valid bits, a channel mask and a sub-format GUID whose first two
    // bytes are subTag (1 integer PCM, 3 float); declaredSize below 40 cuts
    // the chunk there, above it pads it.
    WavBytes& extensible (const Format& f, std::uint16_t subTag, std::uint16_t validBits, std::uint32_t declaredSize = 40)
    {
        WavBytes body;
        body.bytes.clear();
        Format tagged = f;
        tagged.tag = 0xfffe;
        body.fmt (tagged, 16);
        body.bytes.erase (body.bytes.begin(), body.bytes.begin() + 8);
        body.u16 (22);
        body.u16 (validBits);
        body.u32 (f.channels == 1 ? 0x4u : 0x3u);
        body.u16 (subTag);
        for (std::uint8_t b : { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 })
            body.bytes.push_back (b);
        body.bytes.resize (declaredSize, 0);
        text ("fmt ");
        u32 (declaredSize);
        bytes.insert (bytes.end(), body.bytes.begin(), body.bytes.end());
        return *this;
    }

    // A chunk with its contents, padded to an even length; its size field
    // may claim another size.
    WavBytes& chunk (const char* id, const std::vector<std::uint8_t>& contents, std::int64_t declaredSize = -1)
    {
        text (id);
        u32 (declaredSize >= 0 ? (std::uint32_t) declaredSize : (std::uint32_t) contents.size());
        bytes.insert (bytes.end(), contents.begin(), contents.end());
        if (contents.size() % 2 != 0)
            bytes.push_back (0);
        return *this;
    }

    // A "data" chunk whose size field may claim more (or less) than it holds.
    WavBytes& data (const std::vector<std::uint8_t>& contents, std::int64_t declaredSize = -1)
    {
        text ("data");
        u32 (declaredSize >= 0 ? (std::uint32_t) declaredSize : (std::uint32_t) contents.size());
        bytes.insert (bytes.end(), contents.begin(), contents.end());
        return *this;
    }

    std::vector<std::uint8_t> finish() const
    {
        auto out = bytes;
        const auto riffSize = (std::uint32_t) (out.size() - 8);
        for (size_t i = 0; i < 4 && 4 + i < out.size(); ++i)
            out[4 + i] = (std::uint8_t) (riffSize >> (8 * i));
        return out;
    }

    static std::vector<std::uint8_t> pcm16 (const std::vector<std::int16_t>& values)
    {
        std::vector<std::uint8_t> out (values.size() * 2);
        if (! out.empty())
            std::memcpy (out.data(), values.data(), out.size());
        return out;
    }

    static std::vector<std::uint8_t> pcm32 (const std::vector<std::int32_t>& values)
    {
        std::vector<std::uint8_t> out (values.size() * 4);
        if (! out.empty())
            std::memcpy (out.data(), values.data(), out.size());
        return out;
    }

    static std::vector<std::uint8_t> float32 (const std::vector<float>& values)
    {
        std::vector<std::uint8_t> out (values.size() * 4);
        if (! out.empty())
            std::memcpy (out.data(), values.data(), out.size());
        return out;
    }

    static std::vector<std::uint8_t> float64 (const std::vector<double>& values)
    {
        std::vector<std::uint8_t> out (values.size() * 8);
        if (! out.empty())
            std::memcpy (out.data(), values.data(), out.size());
        return out;
    }

    // A whole mono or interleaved file of 32-bit floats.
    static std::vector<std::uint8_t> floatFile (const std::vector<float>& interleaved, int channels, std::uint32_t rate)
    {
        Format f;
        f.tag = 3;
        f.bits = 32;
        f.channels = (std::uint16_t) channels;
        f.rate = rate;
        return WavBytes().fmt (f).data (float32 (interleaved)).finish();
    }

    static void write (const std::string& path, const std::vector<std::uint8_t>& file)
    {
        std::ofstream out (path, std::ios::binary);
        out.write (reinterpret_cast<const char*> (file.data()), (std::streamsize) file.size());
    }

private:
    void text (const char* id)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((std::uint8_t) id[i]);
    }
    void u16 (std::uint16_t v) { bytes.push_back ((std::uint8_t) v); bytes.push_back ((std::uint8_t) (v >> 8)); }
    void u32 (std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back ((std::uint8_t) (v >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes;
};
