#pragma once

#include "dsp/core/ValueGlide.h"

#include <algorithm>
#include <vector>

// A signal path that dips to its dry input for a change taken at the bottom
// (a ValueDip): the processed signal crossfades to the input over a glide,
// the change is taken there at a block start, and the processed signal comes
// back. Used by the effects' path switches, a container's type and a floor's
// chain edits.
//
// Audio thread; the capacity and the rate are set while no block runs.
class DryDip
{
public:
    void setSampleRate (double fs) { dip.setSampleRate (fs); }
    // The longest run the dry copy holds; longer blocks are dipped in runs.
    void setCapacity (int n)
    {
        dryLeft.assign ((size_t) std::max (n, 1), 0.0f);
        dryRight.assign ((size_t) std::max (n, 1), 0.0f);
        shares.assign ((size_t) std::max (n, 1), 0.0f);
    }
    int capacity() const { return (int) dryLeft.size(); }

    // Block start: whether the change asked may be taken now (ValueDip::follow).
    bool follow (bool asked, bool heard = true) { return dip.follow (asked, heard); }
    // Block start: take() once the signal stands at the bottom (or at once
    // when not heard), then back up (ValueDip::takeAtBottom).
    template <class Take>
    void takeAtBottom (bool asked, bool heard, Take&& take)
    {
        dip.takeAtBottom (asked, heard, take);
    }
    // After the change is taken: back up, or there at once when not heard.
    void comeBack (bool heard = true)
    {
        if (heard)
            dip.glideTo (1.0f);
        else
            dip.jumpTo (1.0f);
    }
    // The processed signal alone, at once.
    void settle() { dip.jumpTo (1.0f); }
    // The dry signal alone, at once: nothing processed is heard.
    void dropToBottom() { dip.jumpTo (0.0f); }

    bool isDipped() const { return dip.isDipped(); }

    // The processed block (wet (left, right, n) in place, right null for
    // mono), crossfaded with the dry input while a dip runs.
    template <class Wet>
    void run (float* left, float* right, int n, Wet&& wet)
    {
        runSharing (left, right, n, [&wet] (float* l, float* r, int m, const float*) { wet (l, r, m); });
    }

    // As run, with the processed signal's share of each sample handed to
    // wet too (wet (left, right, n, shares), shares null while no dip runs),
    // so that a path can dip a signal inside it with the same glide.
    template <class Wet>
    void runSharing (float* left, float* right, int n, Wet&& wet)
    {
        const int runLength = capacity();
        if (! dip.isDipped() || runLength == 0)
        {
            wet (left, right, n, nullptr);
            return;
        }
        for (int start = 0; start < n; start += runLength)
        {
            const int m = std::min (runLength, n - start);
            float* l = left + start;
            float* r = right != nullptr ? right + start : nullptr;
            std::copy (l, l + m, dryLeft.data());
            if (r != nullptr)
                std::copy (r, r + m, dryRight.data());
            for (int i = 0; i < m; ++i)
                shares[(size_t) i] = dip.next();
            wet (l, r, m, shares.data());
            crossfadeWithDry (shares.data(), l, r, dryLeft.data(), dryRight.data(), m);
        }
    }

    // A signal inside the dipped path (right may be null) scaled by the
    // shares runSharing hands out; null shares leave it as it is.
    static void dipBy (const float* shares, float* left, float* right, int n)
    {
        if (shares == nullptr)
            return;
        for (int i = 0; i < n; ++i)
            left[i] *= shares[i];
        if (right != nullptr)
            for (int i = 0; i < n; ++i)
                right[i] *= shares[i];
    }

private:
    ValueDip<float> dip;
    std::vector<float> dryLeft, dryRight, shares;
};
