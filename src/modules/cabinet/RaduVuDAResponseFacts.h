#pragma once

#include <cstdint>

// What the long loader's last build made of its file: the file's rate,
// channels and frames, the response's trimmed and processed lengths, the
// engine rate with its factor and anti-alias design (see ChebyFilter2), and
// the normalising gain. The builder's (the thread that recomputes, holding
// the engine's build lock); the panel and tests read it on the message thread.
struct RaduVuDAResponseFacts
{
    std::int64_t sourceLength = 0, trimmedLength = 0, processedLength = 4096;
    int fileSampleRate = 0, fileChannels = 0;
    int engineFactor = 1, engineSampleRate = 44100, filterDesign = 0;
    float normGain = 1.0f;

    // No file, or no sample of it left: a silent response of the least length.
    void forgetFile()
    {
        fileSampleRate = fileChannels = 0;
        sourceLength = trimmedLength = 0;
        processedLength = 4096;
    }
};
