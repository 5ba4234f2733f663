#pragma once

// An automatic volume swell: when a note's attack shows as a jump of the
// peak over the average level, the gain fades to silence within a short
// fade and then rises back towards 1 as 1 - rise^n. The gain (0 .. 1) is
// applied by the owner to its signal or to a modulation depth.
class SwellGainBase
{
public:
    virtual ~SwellGainBase() = default;

    void setSampleRate (float rate) { sampleRate = rate; }

    // sensitivity 0 .. 1 sets the onset threshold from 20 down to 5 (0 turns
    // swelling off); a fade lasts samples / 2 samples (at least 1).
    void setCoeffs (double sensitivity, double rise, int samples);
    // A swell starts from silence.
    void resetBuffer();
    void resetCoeffs();

    // channel 0 or 1.
    void getGain (double& gain, const double& x, int channel)
    {
        const int k = channel != 0 ? 1 : 0;
        gain = step (k, x);
    }

    // Linked: the louder of the two inputs drives both channels together.
    void getGain (double& gain1, double& gain2, const double& x1, const double& x2, const bool& linked);

protected:
    // fullWave: detect on |x| rather than on the positive half-waves only.
    explicit SwellGainBase (bool fullWave) : rectify (fullWave) {}

private:
    double step (int k, double x)
    {
        double v = rectify && x < 0.0 ? -x : x;
        if (! (v > 1e-20))
            v = 1e-20;
        peak[k] = (peak[k] - v) * detectorCoeff + v;
        if (peak[k] < v)
            peak[k] = v;
        average[k] = (average[k] - v) * detectorCoeff + v;

        if (peak[k] / average[k] > threshold && swelling != 0.0)
        {
            fadeCount[k] = fadeLength;
            fadeStep[k] = gains[k] * inverseFadeLength;
        }

        if (fadeCount[k] > 0)
        {
            --fadeCount[k];
            gains[k] -= fadeStep[k];
            if (gains[k] <= 0.0)
            {
                gains[k] = 0.0;
                fadeCount[k] = 0;
            }
        }
        else
        {
            gains[k] = (gains[k] - 1.0) * riseCoeff + 1.0;
        }
        return gains[k];
    }

    const bool rectify;
    float sampleRate = 44100.0f;
    double gains[2] = { 1.0, 1.0 };
    double peak[2] = {};
    double average[2] = {};
    int fadeCount[2] = {};
    double fadeStep[2] = {};
    double threshold = 0.0;
    double swelling = 0.0;
    double riseCoeff = 1.0;
    double detectorCoeff = 1.0;
    int fadeLength = 128;
    double inverseFadeLength = 1.0 / 128.0;
};

// Detects onsets on the positive half-waves only.
class SwellGain : public SwellGainBase
{
public:
    SwellGain() : SwellGainBase (false) {}
};

// Detects onsets on the full-wave rectified input.
class SwellGainFullRec : public SwellGainBase
{
public:
    SwellGainFullRec() : SwellGainBase (true) {}
};
