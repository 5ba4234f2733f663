#pragma once

#include <vector>

// Ramp and crossfade length by sample rate, the rate never set included.
struct RateBandCase
{
    float rate; // 0: never set
    int length;
};

inline const std::vector<RateBandCase>& rateBandCases()
{
    static const std::vector<RateBandCase> cases { { 0.0f, 2048 }, { 32000.0f, 1024 }, { 44100.0f, 2048 }, { 48000.0f, 2048 },
                                                   { 96000.0f, 4096 }, { 192000.0f, 8192 } };
    return cases;
}
