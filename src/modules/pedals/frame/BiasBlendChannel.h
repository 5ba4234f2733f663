#pragma once

#include "dsp/core/ValueGlide.h"
#include "modules/frame/FrameChannel.h"

#include <algorithm>
#include <array>
#include <tuple>

// A channel of two whole circuits on the same input, a normal one and a
// biased one, mixed as (1 - b) x biased + b x normal by the blend b, set by
// the thread that plays the channel at a block start (setBlend, from a
// kind's applyLiveParameters): a new blend glides there per sample, as every
// bias does (ValueGlide). The biased circuit works on
// a copy held in a fixed member buffer, slice by slice, so no block size
// needs a buffer of its own. Set-up, rebuilds and warm-ups take the normal
// circuit first; a warm-up pair goes through each circuit on its own.
template <class Normal, class Biased>
class BiasBlendChannel final : public ChannelChain<Normal, Biased>
{
public:
    static constexpr int sliceLength = 512;

    Normal& normal = std::get<0> (this->objects);
    Biased& biased = std::get<1> (this->objects);

    void setBlend (float value) { blend.glideTo (value); }
    // Where the blend is going.
    float getBlend() const { return blend.target(); }

    void setSampleRate (float fs) override
    {
        ChannelChain<Normal, Biased>::setSampleRate (fs);
        blend.setSampleRate ((double) fs);
    }

    void dummyProcess (double& left, double& right) override
    {
        double biasedLeft = left, biasedRight = right;
        normal.dummyProcess (left, right);
        biased.dummyProcess (biasedLeft, biasedRight);
        const double b = (double) blend.value();
        left = (1.0 - b) * biasedLeft + b * left;
        right = (1.0 - b) * biasedRight + b * right;
    }

    void process (float* block, int n) override
    {
        for (int start = 0; start < n; start += sliceLength)
        {
            const int m = std::min (sliceLength, n - start);
            float* x = block + start;
            std::copy (x, x + m, copyLeft.data());
            normal.process (x, m);
            biased.process (copyLeft.data(), m);
            mix (x, copyLeft.data(), m, blendsOf (m));
        }
    }

    void process (float* left, float* right, int n) override
    {
        for (int start = 0; start < n; start += sliceLength)
        {
            const int m = std::min (sliceLength, n - start);
            float* l = left + start;
            float* r = right + start;
            std::copy (l, l + m, copyLeft.data());
            std::copy (r, r + m, copyRight.data());
            normal.process (l, r, m);
            biased.process (copyLeft.data(), copyRight.data(), m);
            const float* glided = blendsOf (m);
            mix (l, copyLeft.data(), m, glided);
            mix (r, copyRight.data(), m, glided);
        }
    }

private:
    // Each sample's blend over a slice while it glides (both sides of a pair
    // take the same); null while it stands still.
    const float* blendsOf (int m)
    {
        if (! blend.isGliding())
            return nullptr;
        for (int i = 0; i < m; ++i)
            blends[(size_t) i] = blend.next();
        return blends.data();
    }

    void mix (float* normalOut, const float* biasedOut, int m, const float* glided) const
    {
        if (glided == nullptr)
        {
            const float b = blend.value(), a = 1.0f - b;
            for (int i = 0; i < m; ++i)
                normalOut[i] = a * biasedOut[i] + b * normalOut[i];
            return;
        }
        for (int i = 0; i < m; ++i)
            normalOut[i] = (1.0f - glided[i]) * biasedOut[i] + glided[i] * normalOut[i];
    }

    ValueGlide<float> blend;
    std::array<float, sliceLength> copyLeft {}, copyRight {}, blends {};
};
