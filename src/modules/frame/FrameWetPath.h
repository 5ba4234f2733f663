#pragma once

// What a family runs around its playing channels, after the frame's own dry
// copy and whatever channel plays: one path for the module (a pedal's input
// volume, input meter and dry/wet mix with an aligned dry copy).
//
// Threads: the audio thread runs before and after while the module sounds,
// and resetBuffer when a fade to dry ends; every other call comes while the
// audio thread is stopped, or holds the module silent or bypassed, and
// touches nothing of the path (ModuleFrame.h).
class FrameWetPath
{
public:
    virtual ~FrameWetPath() = default;

    virtual void setSampleRate (float fs) = 0;
    virtual void resetBuffer() = 0;
    virtual void resetCoeffs() = 0;
    // The channels were just built at this oversampling power (0..3,
    // requested; the rate caps it as it caps theirs).
    virtual void rebuild (int power) = 0;
    // Blocks of up to n samples follow.
    virtual void reserve (int n) = 0;

    // The input before the channels, and their output after them; the same
    // n samples in between.
    virtual void before (float* left, float* right, int n) = 0;
    virtual void after (float* left, float* right, int n) = 0;
};
