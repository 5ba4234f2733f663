#pragma once

#include "dsp/filters/BiquadFilter.h"

#include <array>
#include <iterator>

// The corner of a cookbook low-pass section, in single precision.
struct LowPassCorner
{
    float hz;
    float q;
};

// Cookbook low-pass sections in series at fixed corners (gain 0 dB). A corner
// at or above 0.45 x the rate is designed there, so the sections stay stable
// at the lowest rates. The signal passes unchanged until the first calc.
template <const auto& corners>
class LowPassSections : public ModuleBase
{
public:
    LowPassSections()
    {
        for (size_t k = 0; k < sections.size(); ++k)
            sections[k].setCoeffs (BiquadFilter::lowPass, corners[k].hz, corners[k].q, 0.0f);
    }

    void setSampleRate (float fs) override
    {
        ModuleBase::setSampleRate (fs);
        for (auto& section : sections)
            section.setSampleRate (fs);
    }

    void resetBuffer() override
    {
        for (auto& section : sections)
            section.resetBuffer();
    }

    void resetCoeffs() override
    {
        for (auto& section : sections)
            section.resetCoeffs();
    }

    void calc() override
    {
        for (auto& section : sections)
            section.calc();
    }

    void process (double& x) override
    {
        for (auto& section : sections)
            section.process (x);
    }

    void process (double& left, double& right) override
    {
        for (auto& section : sections)
            section.process (left, right);
    }

private:
    std::array<BiquadFilter, std::size (corners)> sections;
};
