#pragma once

// The cross-fade between the dry and the processed signal when the plug-in or
// a module is switched on or off. Audio thread only.
struct BypassFade
{
    enum State
    {
        off = 0,       // dry only
        fadingIn = 1,  // processed share rising
        on = 2,        // processed only
        fadingOut = 3  // dry share rising
    };

    int state = on;
    float wetGain = 1.0f;
    float dryGain = 0.0f;
    float step = 1.0f / 2048.0f;

    void setSteady (bool isOn)
    {
        state = isOn ? on : off;
        wetGain = isOn ? 1.0f : 0.0f;
        dryGain = isOn ? 0.0f : 1.0f;
    }

    // Starts a fade of `length` samples towards on or off from where the
    // gains are.
    void start (bool toOn, int length)
    {
        state = toOn ? fadingIn : fadingOut;
        step = 1.0f / (float) (length > 0 ? length : 1);
    }

    // Mixes processed (in place) with dry, advancing the fade per sample; the
    // state becomes on or off when a fade ends.
    void mix (float* left, float* right, const float* dryLeft, const float* dryRight, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            left[i] = wetGain * left[i] + dryGain * dryLeft[i];
            right[i] = wetGain * right[i] + dryGain * dryRight[i];
            advance();
        }
    }

    // The same for one channel.
    void mix (float* block, const float* dry, int n)
    {
        for (int i = 0; i < n; ++i)
        {
            block[i] = wetGain * block[i] + dryGain * dry[i];
            advance();
        }
    }

private:
    void advance()
    {
        if (state == fadingIn)
        {
            if (wetGain < 1.0f)
            {
                wetGain += step;
                dryGain -= step;
            }
            else
            {
                setSteady (true);
            }
        }
        else if (state == fadingOut)
        {
            if (dryGain < 1.0f)
            {
                dryGain += step;
                wetGain -= step;
            }
            else
            {
                setSteady (false);
            }
        }
    }
};
