// The WAV reader on arbitrary bytes: no read outside the buffer, no
// non-finite sample, no count beyond what the bytes hold.
#include "dsp/responses/WavFile.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    CWavFile wav;
    if (! wav.openWavData (data, size, 1 << 16))
        return 0;
    const auto count = wav.getNumSamples();
    if (count <= 0 || (std::size_t) count * 2 > size || count % wav.getNumChannel() != 0 || wav.getSampleRate() <= 0)
        std::abort();
    for (std::int64_t i = 0; i < count; ++i)
        if (! std::isfinite (wav.getSample (i)) || std::abs (wav.getSample (i)) > 1000.0)
            std::abort();
    return 0;
}
