#include "dsp/tables/CurveTableFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Feeds arbitrary bytes to the curve-table header parsers and the sample
// decoder, the way the loaders do: the first byte picks the layout, the rest
// is the file.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    namespace Format = CurveTableFormat;
    if (size < 1)
        return 0;
    const unsigned char* file = data + 1;
    const std::size_t length = size - 1;

    switch (data[0] % 3)
    {
        case 0:
        {
            Format::Tube1Header h;
            if (Format::parseTube1Header (file, length, "FuzzOutput.dat", (std::int64_t) length, h))
            {
                std::vector<float> samples ((std::size_t) h.count);
                // The length check comes with the header: the count fits the file.
                Format::decodeSamples (file + Format::tube1HeaderSize, length - Format::tube1HeaderSize, samples.data(),
                                       h.count);
            }
            break;
        }
        case 1:
        {
            Format::PcaHeader h;
            if (Format::parseTube2Meta (file, std::min (length, Format::tube2MetaSize), "Fuzz.meta", h))
            {
                // As the loaders do: the data must fit before anything is allocated.
                const auto floats = Format::tube2DataFloats ((std::int64_t) h.rows * h.cols);
                const std::size_t rest = length - Format::tube2MetaSize;
                if (Format::decodeSamples (file + Format::tube2MetaSize, rest, nullptr, floats))
                {
                    std::vector<float> values ((std::size_t) floats);
                    Format::decodeSamples (file + Format::tube2MetaSize, rest, values.data(), floats);
                }
            }
            break;
        }
        default:
        {
            Format::PcaHeader h;
            if (Format::parsePca4Meta (file, std::min (length, Format::pca4MetaSize), "Fuzz.meta", h))
            {
                const auto floats = Format::pca4DataFloats ((std::int64_t) h.rows * h.cols);
                const std::size_t rest = length - Format::pca4MetaSize;
                if (Format::decodeSamples (file + Format::pca4MetaSize, rest, nullptr, floats))
                {
                    std::vector<float> values ((std::size_t) floats);
                    Format::decodeSamples (file + Format::pca4MetaSize, rest, values.data(), floats);
                }
            }
            break;
        }
    }
    return 0;
}
