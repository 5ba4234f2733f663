/*
 * Computes small WaveNet and LSTM models one sample at a time, with weights taken from the model's
 * JSON. A Weights reader hands out the flat weight list from front to back, so each constructor
 * has to ask for its pieces in the order they are stored. After construction the models hold their
 * own copies plus their running state, and process advances that state by one sample per call, so
 * samples must be passed in order and one object serves one signal.
 */
#pragma once

#include "dsp/neural/NeuralModel.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

// The yardsticks of the neural kit on small models: the same layers as plain
// loops over one sample at a time, read straight from a model's JSON (the
// WaveNet of the classic layout: no gating, the layer 1x1 on, no head 1x1 or
// FiLM, head kernel 1; a one-layer LSTM). No pre-warm: histories start at
// zero, the LSTM at its stored state. Tanh is the kit's fast one when it is
// switched on.
namespace plain
{
// Reads the switch on each call, so a change takes effect from the next value computed.
inline float tanhOf (float x)
{
    return neural::isFastTanhEnabled() ? neural::fastTanh (x) : std::tanh (x);
}

// The weights in file order.
class Weights
{
public:
    // Copies the whole list. Because next uses at(), a model with too few weights throws
    // std::out_of_range instead of reading beyond the end.
    explicit Weights (const nlohmann::json& model) : values (model.at ("weights").get<std::vector<float>>()) {}
    float next() { return values.at (position++); }
    // A row-major rows x cols matrix.
    std::vector<float> next (size_t count)
    {
        std::vector<float> v (count);
        for (auto& x : v)
            x = next();
        return v;
    }

private:
    std::vector<float> values;
    size_t position = 0;
};

// Passes a sample through the arrays in turn: each one feeds its residual stream and its head
// output to the next. The buffers are sized in the constructor, so process allocates nothing.
class WaveNet
{
public:
    explicit WaveNet (const nlohmann::json& model)
    {
        Weights w (model);
        const auto& config = model.at ("config");
        for (const auto& a : config.at ("layers"))
        {
            Array array;
            array.in = a.at ("input_size").get<int>();
            array.channels = a.at ("channels").get<int>();
            array.head = a.at ("head_size").get<int>();
            array.kernel = a.at ("kernel_size").get<int>();
            const int c = array.channels, k = array.kernel;
            // The calls to next must stay in this order: rechannel, then for each layer
            // convolution, bias, mixin, 1x1 and its bias, then the head. Two swapped pieces of
            // equal size would load without an error and compute something else.
            array.rechannel = w.next ((size_t) (c * array.in));
            for (int d : a.at ("dilations").get<std::vector<int>>())
            {
                Layer l;
                l.dilation = d;
                // (out, in, tap): tap k - 1 takes the current sample.
                l.conv = w.next ((size_t) (c * c * k));
                l.bias = w.next ((size_t) c);
                l.mixin = w.next ((size_t) c);
                l.mix = w.next ((size_t) (c * c));
                l.mixBias = w.next ((size_t) c);
                // The history is a ring whose length is the smallest power of two that spans the
                // kernel, so that a bit mask can wrap the index. Kernel 3 with dilation 8 needs 17
                // frames, which gives length 32 and mask 31.
                int length = 1;
                while (length < d * (k - 1) + 1)
                    length *= 2;
                l.mask = length - 1;
                l.history.assign ((size_t) (length * c), 0.0f);
                array.layers.push_back (std::move (l));
            }
            array.headWeights = w.next ((size_t) (array.head * c));
            // Without a head bias the list holds no values for it, so none may be read here; the
            // zeros let process add it without a test.
            if (a.at ("head_bias").get<bool>())
                array.headBias = w.next ((size_t) array.head);
            else
                array.headBias.assign ((size_t) array.head, 0.0f);
            array.r.resize ((size_t) c);
            array.skip.resize ((size_t) c);
            array.z.resize ((size_t) c);
            array.out.resize ((size_t) array.head);
            arrays.push_back (std::move (array));
        }
        scale = w.next();
    }

    float process (float x)
    {
        // The first array reads the raw sample through this pointer, so its input size must be 1.
        // A later array reads the residual stream before it, so its input size must equal that
        // array's channel count.
        const float* u = &x;
        const float* previousHead = nullptr;
        for (auto& a : arrays)
        {
            const int c = a.channels;
            for (int o = 0; o < c; ++o)
            {
                float sum = 0.0f;
                for (int i = 0; i < a.in; ++i)
                    sum += a.rechannel[(size_t) (o * a.in + i)] * u[i];
                a.r[(size_t) o] = sum;
                // The skip sum continues from the previous array's head output, which therefore
                // needs at least as many values as this array has channels.
                a.skip[(size_t) o] = previousHead != nullptr ? previousHead[o] : 0.0f;
            }
            for (auto& l : a.layers)
            {
                // The current frame goes into the ring before the convolution, because the last
                // tap reads the slot at itself.
                std::copy (a.r.begin(), a.r.end(), l.history.begin() + l.at * c);
                for (int o = 0; o < c; ++o)
                {
                    float sum = 0.0f;
                    for (int i = 0; i < c; ++i)
                        for (int t = 0; t < a.kernel; ++t)
                        {
                            // Earlier taps step back by the dilation, and the mask wraps a
                            // negative slot. With at 5, dilation 8, kernel 3 and mask 31, tap 0
                            // gives 5 - 16 = -11, and -11 & 31 = 21.
                            const int slot = (l.at - l.dilation * (a.kernel - 1 - t)) & l.mask;
                            sum += l.conv[(size_t) ((o * c + i) * a.kernel + t)] * l.history[(size_t) (slot * c + i)];
                        }
                    // The mixin is fed the raw sample x in all arrays, not the array's own input
                    // u.
                    a.z[(size_t) o] = tanhOf (sum + l.bias[(size_t) o] + l.mixin[(size_t) o] * x);
                }
                l.at = (l.at + 1) & l.mask;
                // Needs all of z, so it can't be merged into the loop above. Changing r in place
                // is fine there, since the convolution reads the copy in the history.
                for (int o = 0; o < c; ++o)
                {
                    float sum = l.mixBias[(size_t) o];
                    for (int i = 0; i < c; ++i)
                        sum += l.mix[(size_t) (o * c + i)] * a.z[(size_t) i];
                    a.r[(size_t) o] += sum;
                    a.skip[(size_t) o] += a.z[(size_t) o];
                }
            }
            for (int o = 0; o < a.head; ++o)
            {
                float sum = a.headBias[(size_t) o];
                for (int i = 0; i < c; ++i)
                    sum += a.headWeights[(size_t) (o * c + i)] * a.skip[(size_t) i];
                a.out[(size_t) o] = sum;
            }
            // These point into the array's own buffers, which stay put because arrays is not
            // resized after construction.
            u = a.r.data();
            previousHead = a.out.data();
        }
        // Output 0 of the last head is the sample; a model without arrays gives silence.
        return previousHead != nullptr ? scale * previousHead[0] : 0.0f;
    }

private:
    // at is the slot the next frame goes to. history holds mask + 1 frames, with the channels of a
    // frame side by side.
    struct Layer
    {
        int dilation = 1, at = 0, mask = 0;
        std::vector<float> conv, bias, mixin, mix, mixBias, history;
    };
    struct Array
    {
        int in = 1, channels = 1, head = 1, kernel = 1;
        std::vector<float> rechannel, headWeights, headBias;
        std::vector<Layer> layers;
        // The residual stream, the skip sum, the activations and the head's output.
        std::vector<float> r, skip, z, out;
    };
    std::vector<Array> arrays;
    float scale = 1.0f;
};

// For 3 cells the constructor reads 48 weights (12 rows of 4), 12 biases, 3 values each for state,
// cell and head, and 1 head bias: 70 in all.
class Lstm
{
public:
    explicit Lstm (const nlohmann::json& model)
    {
        Weights w (model);
        hidden = model.at ("config").at ("hidden_size").get<int>();
        const auto h = (size_t) hidden;
        weights = w.next (4 * h * (1 + h));
        bias = w.next (4 * h);
        state = w.next (h);
        cell = w.next (h);
        head = w.next (h);
        headBias = w.next();
        gates.resize (4 * h);
    }

    float process (float x)
    {
        const int h = hidden, width = 1 + hidden;
        // All rows are finished before the state changes, because each row reads the whole state
        // left by the previous sample.
        for (int g = 0; g < 4 * h; ++g)
        {
            const float* row = weights.data() + (size_t) (g * width);
            float sum = row[0] * x;
            for (int k = 0; k < h; ++k)
                sum += row[1 + k] * state[(size_t) k];
            gates[(size_t) g] = sum + bias[(size_t) g];
        }
        const auto sigmoid = [] (float v) {
            // Uses sigmoid(v) = (tanh(v / 2) + 1) / 2, so the fast path needs no exponential of
            // its own.
            return neural::isFastTanhEnabled() ? 0.5f * (neural::fastTanh (0.5f * v) + 1.0f) : 1.0f / (1.0f + std::exp (-v));
        };
        float y = headBias;
        for (int k = 0; k < h; ++k)
        {
            // The rows come in four groups of h: input gate, forget gate, candidate and output
            // gate. With h = 3 the first cell takes rows 0, 3, 6 and 9.
            const float i = sigmoid (gates[(size_t) k]), f = sigmoid (gates[(size_t) (h + k)]);
            const float g = tanhOf (gates[(size_t) (2 * h + k)]), o = sigmoid (gates[(size_t) (3 * h + k)]);
            // The cell goes first, since the new state is taken from its updated value.
            cell[(size_t) k] = f * cell[(size_t) k] + i * g;
            state[(size_t) k] = o * tanhOf (cell[(size_t) k]);
        }
        for (int k = 0; k < h; ++k)
            y += head[(size_t) k] * state[(size_t) k];
        return y;
    }

private:
    int hidden = 1;
    std::vector<float> weights, bias, state, cell, head, gates;
    float headBias = 0.0f;
};
} // namespace plain
