/*
 * Turns a WaveNet configuration and its flat weight list into a model, then runs that model over
 * chunks of audio. parseWaveNet reads the layer arrays into plain configurations, checks that they
 * fit together and what they cost, and only then builds convolutions that draw their weights from
 * one reader in a fixed order. At run time the input, or the output of a nested network,
 * conditions the layers. Each array hands its residual and its head output to the next array, and
 * the last head output is scaled and may pass through a further stack of convolutions. prepare
 * sizes the scratch matrices that processChunk and runArray then reuse, so it has to run first.
 */
#include "dsp/neural/ConfigReader.h"
#include "dsp/neural/ModelLoader.h"

#include <array>
#include <optional>

namespace neural
{
namespace
{
using namespace detail;

// Decides how many rows a layer's convolution makes and how they combine. With none there are B
// rows (the active bottleneck). With gated and blended there are 2 * B: the first half takes the
// main activation, the second half the secondary one and becomes the per-sample factor.
enum class Gating
{
    none,
    gated,
    blended
};

// The FiLM switches, in weight order.
enum FilmSlot
{
    // The values index filmKeys, ArrayConfig::films and Layer::films, and buildArray reads the
    // FiLM weights in this order, so moving an entry would assign weights to the wrong FiLM.
    convPre,
    convPost,
    mixinPre,
    mixinPost,
    activationPre,
    activationPost,
    layer1x1Post,
    head1x1Post,
    filmSlots
};

// Indexed by FilmSlot, so the strings must stay in the same order as the enumerators.
constexpr const char* filmKeys[filmSlots] = { "conv_pre_film",        "conv_post_film",      "input_mixin_pre_film",
                                              "input_mixin_post_film", "activation_pre_film", "activation_post_film",
                                              "layer1x1_post_film",   "head1x1_post_film" };

// A key that is missing or false leaves the FiLM inactive, and it then takes no weights. Without
// shift its convolution has half the outputs.
struct FilmConfig
{
    bool active = false;
    bool shift = true;
    int groups = 1;
};

struct LayerConfig
{
    int kernel = 1, dilation = 1;
    // secondary is read only when the layer gates; otherwise it stays at its default and is not
    // applied.
    Activation activation, secondary;
    Gating gating = Gating::none;
};

struct ArrayConfig
{
    // These are the full widths. Slimming leaves them alone and changes only the active counts in
    // LayerArray.
    int inputSize = 1, conditionSize = 1, channels = 1, bottleneck = 1;
    std::vector<LayerConfig> layers;
    int groupsInput = 1, groupsMixin = 1;
    bool layer1x1Active = true;
    int layer1x1Groups = 1;
    bool head1x1Active = false;
    int head1x1Out = 0, head1x1Groups = 1;
    std::array<FilmConfig, filmSlots> films {};
    int headOut = 1, headKernel = 1, headDilation = 1;
    bool headBias = false;
    std::vector<int> slimChannels; // empty: not slimmable

    // Rows each layer adds to the array's accumulator at full width, which is also the input width
    // of the head. runArray works out its own value because the bottleneck may be slimmed.
    int skipWidth() const { return head1x1Active ? head1x1Out : bottleneck; }
    // Past samples the array needs besides the current one. The convolutions run in series, so
    // their spans add up: kernel 3 with dilations 1, 2 and 4 and a head kernel of 1 gives 0 + 2 +
    // 4 + 8 = 14.
    long lookback() const
    {
        long total = (long) headDilation * (headKernel - 1);
        for (const auto& l : layers)
            total += (long) (l.kernel - 1) * l.dilation;
        return total;
    }
};

// Number of rows a FiLM scales at its place in the layer. addArrayToBudget and buildArray both
// size the FiLM's convolution from it, which keeps the budgeted and the built weight counts equal.
int filmDim (FilmSlot slot, const ArrayConfig& a, int gatedWidth)
{
    switch (slot)
    {
        case convPre: return a.channels;
        // These three act before the halves are separated, so with gating they cover both: a
        // bottleneck of 8 gives 16 rows. After the activation only the bottleneck's rows are left.
        case convPost: case mixinPost: case activationPre: return gatedWidth;
        case mixinPre: return a.conditionSize;
        case activationPost: return a.bottleneck;
        case layer1x1Post: return a.channels;
        case head1x1Post: return a.skipWidth();
        case filmSlots: break;
    }
    return 0;
}

// v <- v * scale + shift (or v * scale), both from a 1x1 convolution of the condition.
struct Film
{
    Conv1D conv;
    bool shift = true;
    int dim = 0;
    // One column per frame: the first dim rows are the scales and, when shift is set, the next dim
    // rows are the shifts.
    Mat out;

    void prepare (int maxChunk)
    {
        conv.prepare (maxChunk);
        out.setZero (conv.outChannels(), maxChunk);
    }

    // Changes v in place, frame by frame; ldv is the distance between frames and may exceed dim.
    // With scale 2 and shift 1 a value of 3 becomes 3 * 2 + 1 = 7. A caller that still needs the
    // unmodulated values must pass a copy. dim is the full width, which fits because parseWaveNet
    // refuses active FiLMs in slimmable models.
    void apply (float* v, int ldv, const float* c, int ldc, int n) noexcept
    {
        const int rows = (int) out.rows();
        conv.process (c, ldc, out.data(), rows, n);
        for (int i = 0; i < n; ++i)
        {
            float* target = v + (size_t) i * (size_t) ldv;
            const float* s = out.data() + (size_t) i * (size_t) rows;
            for (int k = 0; k < dim; ++k)
                target[k] *= s[k];
            // Without shift the output has just dim rows, so s[dim + k] would read the next
            // frame's scales.
            if (shift)
                for (int k = 0; k < dim; ++k)
                    target[k] += s[dim + k];
        }
    }
};

// A block of frames held in a matrix of maxChunk columns.
struct Frames
{
    float* data;
    // Floats from one frame to the next: the matrix's full row count, even when fewer rows are in
    // use.
    int ld;
};

// The view owns nothing. Resizing the matrix, as prepare may do, leaves an earlier view dangling,
// so views are taken afresh for each chunk.
inline Frames framesOf (Mat& m)
{
    return { m.data(), (int) m.rows() };
}

struct Layer
{
    LayerConfig config;
    int gatedWidth = 1;
    Conv1D conv, mixin, layer1x1, head1x1;
    std::array<std::optional<Film>, filmSlots> films;
    // Scratch for one chunk: p is the FiLM-modulated convolution input, z the sum that enters the
    // activation, zm the mixin's share when it is computed apart, q a modulated copy of the
    // condition, a the activated half when blending, l the layer 1x1's output and hh the head
    // 1x1's output before its FiLM.
    Mat p, z, zm, q, a, l, hh;
    // Convolution and input mixin in one product, when no FiLM sits between them.
    bool fusable = false;
};

struct LayerArray
{
    ArrayConfig config;
    Conv1D rechannel, head;
    std::vector<Layer> layers;
    // r is the residual that the layers update in turn and the next array takes as input. acc sums
    // the layers' skip outputs, and h is the head's output made from acc.
    Mat r, acc, h;
    // Widths in use, at most those in config. Slimming uses the leading rows of matrices that keep
    // their full size.
    int activeChannels = 1, activeBottleneck = 1;
};

struct PostHead
{
    Activation activation;
    std::vector<Conv1D> convs;
    // One more than convs: buffers[i] feeds convs[i] and buffers[i + 1] receives its result, so
    // the last one holds the head's output.
    std::vector<Mat> buffers;
};

// Needs at least one layer array, since processChunk reads arrays.back(); parseWaveNet ensures it.
// The signal path keeps to matrices sized in prepare, so n must not exceed the maxChunk given
// there.
class WaveNetModel final : public Model, public SlimmableModel
{
public:
    WaveNetModel (int numIn, int numOut, std::vector<LayerArray> arrayList, std::optional<PostHead> post,
                  std::unique_ptr<Model> conditionNetwork, float scale)
        : Model (numIn, numOut), arrays (std::move (arrayList)), postHead (std::move (post)),
          condition (std::move (conditionNetwork)), headScale (scale)
    {
        for (auto& a : arrays)
        {
            a.activeChannels = a.config.channels;
            a.activeBottleneck = a.config.bottleneck;
        }
        // Slimming changes the first array alone, so it is offered only when there is no second
        // array that relies on its width.
        canSlim = arrays.size() == 1 && ! arrays.front().config.slimChannels.empty();
    }

    long prewarmSamples() const noexcept override
    {
        return (condition != nullptr ? condition->prewarmSamples() : 1) + lookback();
    }

    // The conditioning network runs ahead of the layers, so the spans add. A lookback of 14 gives
    // 15 samples with no such network, and 24 with one whose own field is 10.
    long receptiveField() const noexcept override
    {
        return (condition != nullptr ? condition->receptiveField() : 1) + lookback();
    }

    SlimmableModel* slimmable() noexcept override { return canSlim ? this : nullptr; }

    // Maps size to an index into the allowed widths, each owning an equal part of 0 to 1. With
    // widths 4, 8 and 16, size 0.5 gives floor (1.5) = 1, hence 8 channels. Negative sizes pick
    // the smallest width; 1 and above, and NaN because it fails the comparison, pick the full one.
    void setSlimmableSize (double size) override
    {
        if (! canSlim)
            return;
        auto& a = arrays.front();
        const auto& allowed = a.config.slimChannels;
        const auto count = (long) allowed.size();
        long index = count - 1;
        if (size < 1.0)
            index = std::clamp ((long) std::floor (std::max (0.0, size) * (double) count), 0L, count - 1);
        const int width = allowed[(size_t) index];
        // An unchanged width leaves early, so repeated calls within one step do not restart the
        // model.
        if (width == a.activeChannels)
            return;
        a.activeChannels = width;
        // The bottleneck shrinks in proportion, rounded down but never below 1: bottleneck 8 of 16
        // channels at width 6 gives 48 / 16 = 3, and at width 1 gives 0, raised to 1. Without the
        // layer 1x1 the bottleneck equals the channels, so it follows the width directly.
        a.activeBottleneck = a.config.layer1x1Active ? std::max (1, a.config.bottleneck * width / a.config.channels) : width;
        // The samples kept by the convolutions were computed at the previous width and do not suit
        // the new one, so the model starts over at the same rate and block size.
        reset (resetSampleRate(), maxBlockSize());
    }

    // The sizes at which setSlimmableSize moves on to the next width: three widths give 1/3 and
    // 2/3. A model that cannot be slimmed, or has a single width, gives an empty list.
    std::vector<double> sizeSteps() const override
    {
        std::vector<double> steps;
        if (canSlim)
        {
            const auto count = arrays.front().config.slimChannels.size();
            for (size_t k = 1; k < count; ++k)
                steps.push_back ((double) k / (double) count);
        }
        return steps;
    }

protected:
    // Sizes everything for the full channel counts, whatever width is active, so strides do not
    // depend on slimming. The matrices of switched-off paths get zero rows.
    void prepare (int maxChunk) override
    {
        x.setZero (numInputChannels(), maxChunk);
        int conditionWidth = numInputChannels();
        if (condition != nullptr)
        {
            // Has to come before the reset. The nested network runs inside processChunk and its
            // warm-up length is already part of prewarmSamples(), so warming this model warms it
            // too.
            condition->setPrewarmOnReset (false);
            condition->reset (resetSampleRate(), maxChunk);
            conditionWidth = condition->numOutputChannels();
            conditionIn.assign ((size_t) (numInputChannels() * maxChunk), 0.0f);
            conditionOut.assign ((size_t) (conditionWidth * maxChunk), 0.0f);
        }
        c.setZero (conditionWidth, maxChunk);
        for (auto& a : arrays)
        {
            const auto& s = a.config;
            a.rechannel.prepare (maxChunk);
            a.head.prepare (maxChunk);
            a.r.setZero (s.channels, maxChunk);
            a.acc.setZero (s.skipWidth(), maxChunk);
            a.h.setZero (s.headOut, maxChunk);
            for (auto& l : a.layers)
            {
                l.conv.prepare (maxChunk);
                l.mixin.prepare (maxChunk);
                l.layer1x1.prepare (maxChunk);
                l.head1x1.prepare (maxChunk);
                for (auto& f : l.films)
                    if (f)
                        f->prepare (maxChunk);
                const bool blended = l.config.gating == Gating::blended;
                // The conditions from here to hh must match the branches of runArray: a path that
                // runs there without its matrix sized here would write into one with no rows.
                l.p.setZero (l.films[convPre] ? s.channels : 0, maxChunk);
                l.q.setZero (l.films[mixinPre] ? s.conditionSize : 0, maxChunk);
                l.z.setZero (l.gatedWidth, maxChunk);
                l.zm.setZero (l.fusable ? 0 : l.gatedWidth, maxChunk);
                l.a.setZero (blended ? s.bottleneck : 0, maxChunk);
                l.l.setZero (s.layer1x1Active ? s.channels : 0, maxChunk);
                l.hh.setZero (s.head1x1Active && l.films[head1x1Post] ? s.head1x1Out : 0, maxChunk);
            }
        }
        if (postHead)
        {
            for (size_t i = 0; i < postHead->convs.size(); ++i)
            {
                postHead->convs[i].prepare (maxChunk);
                // Each buffer is as wide as the input of the convolution it feeds. The last has no
                // such convolution and takes its width from the final output, set after the loop.
                postHead->buffers[i].setZero (postHead->convs[i].inChannels(), maxChunk);
            }
            postHead->buffers.back().setZero (postHead->convs.back().outChannels(), maxChunk);
        }
    }

    // Fills x, derives the condition, runs the arrays in order and writes the scaled result. n may
    // be smaller than maxChunk; only the first n columns are then used.
    void processChunk (const float* const* in, float* const* out, int n) noexcept override
    {
        const int numIn = numInputChannels();
        for (int ch = 0; ch < numIn; ++ch)
            for (int i = 0; i < n; ++i)
                x (ch, i) = in[ch][i];

        if (condition != nullptr)
        {
            const float* cin[maxIoChannels];
            float* cout[maxIoChannels];
            const int width = (int) c.rows();
            for (int ch = 0; ch < numIn; ++ch)
            {
                // Channels are packed n samples apart, not maxChunk: with n = 64 channel 1 starts
                // at 64. The buffer holds maxChunk samples per channel, so any allowed n fits.
                std::copy (in[ch], in[ch] + n, conditionIn.data() + ch * n);
                cin[ch] = conditionIn.data() + ch * n;
            }
            for (int ch = 0; ch < width; ++ch)
                cout[ch] = conditionOut.data() + ch * n;
            condition->process (cin, cout, n);
            for (int ch = 0; ch < width; ++ch)
                for (int i = 0; i < n; ++i)
                    c (ch, i) = cout[ch][i];
        }
        // Without a conditioning network the raw input itself conditions the layers. Every layer
        // of every array reads this view, so nothing may modify it.
        const Frames cond = condition != nullptr ? framesOf (c) : framesOf (x);

        // The first array takes the input and has no earlier head to build on; a null pointer
        // makes runArray start its sum at zero.
        const Mat* previousHead = nullptr;
        Frames previousResidual = framesOf (x);
        int previousWidth = numIn;
        for (auto& a : arrays)
        {
            runArray (a, previousResidual, previousWidth, cond, previousHead, n);
            previousHead = &a.h;
            previousResidual = framesOf (a.r);
            // The active width, not r's row count: after slimming only the leading rows hold
            // current values.
            previousWidth = a.activeChannels;
        }

        auto& last = arrays.back();
        if (! postHead)
        {
            for (int ch = 0; ch < numOutputChannels(); ++ch)
                for (int i = 0; i < n; ++i)
                    out[ch][i] = headScale * last.h (ch, i);
            return;
        }
        auto& buffers = postHead->buffers;
        // The scale goes in ahead of the post-stack head because its activations are generally
        // nonlinear; scaling the final output instead would give a different sound.
        buffers.front().leftCols (n) = headScale * last.h.leftCols (n);
        for (size_t i = 0; i < postHead->convs.size(); ++i)
        {
            auto& b = buffers[i];
            // The activation works in place on the input of each convolution, so the result of the
            // last convolution stays unactivated.
            postHead->activation.apply (b.data(), (int) b.rows(), n, (int) b.rows());
            postHead->convs[i].process (b.data(), (int) b.rows(), buffers[i + 1].data(), (int) buffers[i + 1].rows(), n);
        }
        for (int ch = 0; ch < numOutputChannels(); ++ch)
            for (int i = 0; i < n; ++i)
                out[ch][i] = buffers.back() (ch, i);
    }

private:
    // Arrays and post-stack convolutions follow one another, so their spans add. The post-stack
    // ones have dilation 1 and need kernel - 1 past samples each.
    long lookback() const noexcept
    {
        long total = 0;
        for (const auto& a : arrays)
            total += a.config.lookback();
        if (postHead)
            for (const auto& conv : postHead->convs)
                total += conv.kernelSize() - 1;
        return total;
    }

    // Runs one array over n frames. u is the input with uRows rows in use. On return a.r holds the
    // residual and a.h the head output, which the caller passes to the next array.
    static void runArray (LayerArray& a, Frames u, int uRows, Frames cond, const Mat* previousHead, int n) noexcept
    {
        const auto& s = a.config;
        const int C = a.activeChannels, B = a.activeBottleneck;
        // The head 1x1's output width is not slimmed; without it the skip path follows the active
        // bottleneck.
        const int skip = s.head1x1Active ? s.head1x1Out : B;
        const Frames r = framesOf (a.r), acc = framesOf (a.acc);
        a.rechannel.process (u.data, u.ld, r.data, r.ld, n, uRows, C);
        // The sum starts from the previous array's head output, so a later array refines what
        // earlier ones made. parseWaveNet has checked that the widths agree. With no previous head
        // it must be zeroed in each chunk, because the layers only add to it.
        if (previousHead != nullptr)
            copyFrames (acc.data, acc.ld, previousHead->data(), (int) previousHead->rows(), skip, n);
        else
            a.acc.topLeftCorner (skip, n).setZero();

        for (auto& l : a.layers)
        {
            const int gw = l.config.gating == Gating::none ? B : 2 * B;
            const Frames z = framesOf (l.z);
            Frames convIn = r;
            if (l.films[convPre])
            {
                convIn = framesOf (l.p);
                // The FiLM writes in place, and r is still needed unmodulated for the residual sum
                // at the end of the layer.
                copyFrames (convIn.data, convIn.ld, r.data, r.ld, C, n);
                l.films[convPre]->apply (convIn.data, convIn.ld, cond.data, cond.ld, n);
            }
            if (l.fusable)
            {
                // Adds the mixin inside the convolution's own product, which spares zm and a
                // separate addition. The result is conv (input) + mixin (condition), as in the
                // branch below without its FiLMs.
                const auto mixinTerm = l.mixin.term (cond.data, cond.ld, s.conditionSize);
                l.conv.process (convIn.data, convIn.ld, z.data, z.ld, n, C, gw, &mixinTerm, 1);
            }
            else
            {
                l.conv.process (convIn.data, convIn.ld, z.data, z.ld, n, C, gw);
                if (l.films[convPost])
                    l.films[convPost]->apply (z.data, z.ld, cond.data, cond.ld, n);
                const Frames zm = framesOf (l.zm);
                Frames mixinIn = cond;
                if (l.films[mixinPre])
                {
                    mixinIn = framesOf (l.q);
                    // Later layers and FiLMs read the same condition, so the modulation works on a
                    // copy.
                    copyFrames (mixinIn.data, mixinIn.ld, cond.data, cond.ld, s.conditionSize, n);
                    l.films[mixinPre]->apply (mixinIn.data, mixinIn.ld, cond.data, cond.ld, n);
                }
                l.mixin.process (mixinIn.data, mixinIn.ld, zm.data, zm.ld, n, s.conditionSize, gw);
                if (l.films[mixinPost])
                    l.films[mixinPost]->apply (zm.data, zm.ld, cond.data, cond.ld, n);
                addFrames (z.data, z.ld, zm.data, zm.ld, gw, n);
            }
            if (l.films[activationPre])
                l.films[activationPre]->apply (z.data, z.ld, cond.data, cond.ld, n);

            // The activation works in place on z's leading rows, except when
            // blending, which needs them as they were.
            Frames act = z;
            if (l.config.gating == Gating::blended)
            {
                // The blend mixes the activated values with those before the activation, so the
                // activation gets its own copy of the first B rows.
                act = framesOf (l.a);
                copyFrames (act.data, act.ld, z.data, z.ld, B, n);
            }
            l.config.activation.apply (act.data, B, n, act.ld);
            if (l.config.gating != Gating::none)
            {
                // The second half of z's rows, B floats into each frame. It becomes the gate or
                // the mixing weight.
                float* second = z.data + B;
                l.config.secondary.apply (second, B, n, z.ld);
                for (int i = 0; i < n; ++i)
                {
                    float* target = act.data + (size_t) i * (size_t) act.ld;
                    const float* alpha = second + (size_t) i * (size_t) z.ld;
                    const float* before = z.data + (size_t) i * (size_t) z.ld;
                    // Gated: an activated value of 0.8 with alpha 0.5 gives 0.4. Blended: alpha
                    // 0.25, activated 0.8 and 2.0 before it give 0.25 * 0.8 + 0.75 * 2.0 = 1.7.
                    // When gating, act and z are the same memory, so before already holds
                    // activated values there and must not be used.
                    if (l.config.gating == Gating::gated)
                        for (int k = 0; k < B; ++k)
                            target[k] *= alpha[k];
                    else
                        for (int k = 0; k < B; ++k)
                            target[k] = alpha[k] * target[k] + (1.0f - alpha[k]) * before[k];
                }
            }
            // Comes before both 1x1 convolutions, so it affects the residual as well as the skip
            // output.
            if (l.films[activationPost])
                l.films[activationPost]->apply (act.data, act.ld, cond.data, cond.ld, n);

            if (s.layer1x1Active)
            {
                const Frames mixed = framesOf (l.l);
                l.layer1x1.process (act.data, act.ld, mixed.data, mixed.ld, n, B, C);
                if (l.config.gating == Gating::blended && l.films[layer1x1Post])
                    l.films[layer1x1Post]->apply (mixed.data, mixed.ld, cond.data, cond.ld, n);
                // The residual sum: the next layer sees this layer's input plus its mixed output.
                // It must come after the convolution has read r.
                addFrames (r.data, r.ld, mixed.data, mixed.ld, C, n);
            }
            if (s.head1x1Active)
            {
                // Without a FiLM the product is added straight into acc. With one it goes through
                // hh first, because modulating acc itself would also scale what earlier layers had
                // added.
                const auto term = l.head1x1.term (act.data, act.ld, B);
                if (l.films[head1x1Post])
                {
                    const Frames skipped = framesOf (l.hh);
                    l.head1x1.process (act.data, act.ld, skipped.data, skipped.ld, n, B, s.head1x1Out);
                    l.films[head1x1Post]->apply (skipped.data, skipped.ld, cond.data, cond.ld, n);
                    addFrames (acc.data, acc.ld, skipped.data, skipped.ld, skip, n);
                }
                else
                    multiply (acc.data, acc.ld, s.head1x1Out, n, &term, 1, l.head1x1.biasData(), true);
            }
            else
                addFrames (acc.data, acc.ld, act.data, act.ld, skip, n);
        }
        const Frames h = framesOf (a.h);
        a.head.process (acc.data, acc.ld, h.data, h.ld, n, skip, s.headOut);
    }

    std::vector<LayerArray> arrays;
    std::optional<PostHead> postHead;
    std::unique_ptr<Model> condition;
    float headScale;
    bool canSlim = false;
    Mat x, c;
    std::vector<float> conditionIn, conditionOut;
};

// --- configuration ------------------------------------------------------

Gating readGating (const Json& value)
{
    // Matching is exact and case-sensitive. An unknown name is cut to 32 characters in the
    // message, so a huge string in the configuration cannot flood it.
    if (! value.is_string())
        fail ("\"gating_mode\" must be \"none\", \"gated\" or \"blended\"");
    const auto s = value.get<std::string>();
    if (s == "none")
        return Gating::none;
    if (s == "gated")
        return Gating::gated;
    if (s == "blended")
        return Gating::blended;
    fail ("unknown gating mode \"" + s.substr (0, 32) + "\"");
}

// A value for all layers, or a list with one per layer.
const Json& perLayer (const Json& value, size_t layer, size_t count, const char* key)
{
    // Returns a reference into the configuration, not a copy. Any value that is not a list serves
    // all layers; a list for ten layers must have exactly ten entries.
    if (! value.is_array())
        return value;
    if (value.size() != count)
        fail (std::string ("\"") + key + "\" needs one entry per layer");
    return value[layer];
}

// Accepts three forms. A missing key or false means inactive, true means active with a shift and
// one group, and an object is active unless its "active" says otherwise.
FilmConfig readFilm (const Json& object, const char* key)
{
    FilmConfig f;
    const auto* v = optionalMember (object, key);
    if (v == nullptr)
        return f;
    if (v->is_boolean())
    {
        f.active = v->get<bool>();
        return f;
    }
    if (! v->is_object())
        fail (std::string ("\"") + key + "\" must be false or an object");
    f.active = readBool (*v, "active", true);
    f.shift = readBool (*v, "shift", true);
    f.groups = (int) readInt (*v, "groups", 1, limits::maxDimension, 1);
    return f;
}

// Reads one entry of "layers" and checks what can be judged within it. How it fits its neighbours
// and the condition is left to parseWaveNet.
ArrayConfig readArray (const Json& a)
{
    if (! a.is_object())
        fail ("each entry of \"layers\" must be an object");
    ArrayConfig s;
    s.inputSize = (int) readInt (a, "input_size", 1, limits::maxDimension);
    s.conditionSize = (int) readInt (a, "condition_size", 1, limits::maxDimension);
    s.channels = (int) readInt (a, "channels", 1, limits::maxDimension);
    s.bottleneck = (int) readInt (a, "bottleneck", 1, limits::maxDimension, s.channels);
    // The number of dilations sets the number of layers; every per-layer list must match it.
    const auto dilations = readIntArray (a, "dilations", 1, limits::maxDilation, 1, limits::maxLayers);
    const size_t count = dilations.size();

    std::vector<int> kernels;
    const bool hasKernel = optionalMember (a, "kernel_size") != nullptr;
    const bool hasKernels = optionalMember (a, "kernel_sizes") != nullptr;
    // Equal flags mean that both keys or neither are present, and either case is refused.
    if (hasKernel == hasKernels)
        fail ("a layer array needs exactly one of \"kernel_size\" and \"kernel_sizes\"");
    if (hasKernel)
        kernels.assign (count, (int) readInt (a, "kernel_size", 1, limits::maxKernel));
    else
    {
        kernels = readIntArray (a, "kernel_sizes", 1, limits::maxKernel, count, count);
    }

    const auto& activation = member (a, "activation");
    const Json* gatingMode = optionalMember (a, "gating_mode");
    const bool legacyGated = readBool (a, "gated", false);
    const Json* secondary = optionalMember (a, "secondary_activation");

    s.layer1x1Active = true;
    if (const auto* l = optionalMember (a, "layer1x1"))
    {
        s.layer1x1Active = readBool (*l, "active", true);
        s.layer1x1Groups = (int) readInt (*l, "groups", 1, limits::maxDimension, 1);
    }
    if (const auto* h = optionalMember (a, "head1x1"))
    {
        s.head1x1Active = readBool (*h, "active");
        s.head1x1Out = (int) readInt (*h, "out_channels", 1, limits::maxDimension);
        s.head1x1Groups = (int) readInt (*h, "groups", 1, limits::maxDimension);
    }
    s.groupsInput = (int) readInt (a, "groups_input", 1, limits::maxDimension, 1);
    s.groupsMixin = (int) readInt (a, "groups_input_mixin", 1, limits::maxDimension, 1);
    for (int f = 0; f < filmSlots; ++f)
        s.films[(size_t) f] = readFilm (a, filmKeys[f]);

    for (size_t i = 0; i < count; ++i)
    {
        LayerConfig l;
        l.kernel = kernels[i];
        l.dilation = dilations[i];
        // "gating_mode" takes precedence; the older "gated" switch counts only when it is absent,
        // and then applies to all layers alike.
        if (gatingMode != nullptr)
            l.gating = readGating (perLayer (*gatingMode, i, count, "gating_mode"));
        else
            l.gating = legacyGated ? Gating::gated : Gating::none;
        // Sized by the bottleneck even when gating doubles the convolution's output, because each
        // activation handles one half of B rows.
        l.activation = readActivation (perLayer (activation, i, count, "activation"), s.bottleneck);
        if (l.gating != Gating::none)
        {
            const Json* sec = secondary != nullptr ? &perLayer (*secondary, i, count, "secondary_activation") : nullptr;
            // A missing or null secondary activation means a sigmoid, which keeps the gate between
            // 0 and 1.
            l.secondary = (sec == nullptr || sec->is_null()) ? readActivation (Json ("Sigmoid"), s.bottleneck)
                                                              : readActivation (*sec, s.bottleneck);
        }
        s.layers.push_back (std::move (l));
    }

    if (const auto* head = optionalMember (a, "head"))
    {
        s.headOut = (int) readInt (*head, "out_channels", 1, limits::maxDimension);
        s.headKernel = (int) readInt (*head, "kernel_size", 1, limits::maxKernel);
        s.headBias = readBool (*head, "bias");
        s.headDilation = (int) readInt (*head, "head_dilation", 1, limits::maxDilation, 1);
    }
    else
    {
        // The flat form has no kernel or dilation, so the head keeps a kernel of 1 and adds
        // nothing to the lookback.
        s.headOut = (int) readInt (a, "head_size", 1, limits::maxDimension);
        s.headBias = readBool (a, "head_bias");
    }

    if (const auto* slim = optionalMember (a, "slimmable"))
    {
        if (! slim->is_object())
            fail ("\"slimmable\" must be an object");
        const auto& method = member (*slim, "method");
        if (! method.is_string() || method.get<std::string>() != "slice_channels_uniform")
            fail ("unknown slimming method");
        const Json* kwargs = optionalMember (*slim, "kwargs");
        // Without a list, every width from 1 up to the full channel count is allowed.
        if (kwargs != nullptr && optionalMember (*kwargs, "allowed_channels") != nullptr)
            s.slimChannels = readIntArray (*kwargs, "allowed_channels", 1, s.channels, 1, limits::maxDimension);
        else
            for (int ch = 1; ch <= s.channels; ++ch)
                s.slimChannels.push_back (ch);
        // Strictly ascending, because setSlimmableSize picks by position and a larger size must
        // give a wider model. Duplicates are refused too.
        for (size_t i = 1; i < s.slimChannels.size(); ++i)
            if (s.slimChannels[i] <= s.slimChannels[i - 1])
                fail ("\"allowed_channels\" must ascend");
        // The constructor starts at the full width and size 1 selects the last entry, so the two
        // must be the same.
        if (s.slimChannels.back() != s.channels)
            fail ("\"allowed_channels\" must end with the full channel count");
    }

    if (! s.layer1x1Active && s.bottleneck != s.channels)
        fail ("without the layer 1x1 the bottleneck must equal the channels");
    if (s.films[layer1x1Post].active && ! s.layer1x1Active)
        fail ("\"layer1x1_post_film\" needs the layer 1x1");
    if (s.films[head1x1Post].active && ! s.head1x1Active)
        fail ("\"head1x1_post_film\" needs the head 1x1");
    return s;
}

// Goes through the same convolutions with the same shapes as buildArray, without allocating them.
// A change to one function needs the same change in the other, or the budgeted weight count no
// longer matches what is read.
void addArrayToBudget (Budget& b, const ArrayConfig& s)
{
    b.addConv (s.inputSize, s.channels, 1, 1, 1, false);
    for (const auto& l : s.layers)
    {
        const int gw = l.gating == Gating::none ? s.bottleneck : 2 * s.bottleneck;
        b.addConv (s.channels, gw, l.kernel, l.dilation, s.groupsInput, true);
        b.addConv (s.conditionSize, gw, 1, 1, s.groupsMixin, false);
        if (s.layer1x1Active)
            b.addConv (s.bottleneck, s.channels, 1, 1, s.layer1x1Groups, true);
        if (s.head1x1Active)
            b.addConv (s.bottleneck, s.head1x1Out, 1, 1, s.head1x1Groups, true);
        for (int f = 0; f < filmSlots; ++f)
            if (const auto& film = s.films[(size_t) f]; film.active)
                b.addConv (s.conditionSize, (film.shift ? 2 : 1) * (std::int64_t) filmDim ((FilmSlot) f, s, gw), 1, 1,
                           film.groups, true);
        // Scratch matrices of the layer.
        b.addState (Budget::mul (4 * 512, 2 * (std::int64_t) gw + 2 * s.channels + s.conditionSize
                                              + s.bottleneck + s.skipWidth()));
    }
    b.addConv (s.skipWidth(), s.headOut, s.headKernel, s.headDilation, 1, s.headBias);
}

// The order of the readWeights calls is the layout of the weight list: rechannel, then per layer
// the convolution, mixin, layer 1x1, head 1x1 and active FiLMs, and last the head. Reordering
// calls, or skipping one for an active part, shifts all the weights after it.
LayerArray buildArray (const ArrayConfig& s, WeightReader& reader)
{
    LayerArray a;
    a.config = s;
    a.rechannel.configure (s.inputSize, s.channels, 1, 1, 1, false);
    a.rechannel.readWeights (reader);
    a.layers.resize (s.layers.size());
    for (size_t i = 0; i < s.layers.size(); ++i)
    {
        auto& l = a.layers[i];
        l.config = s.layers[i];
        l.gatedWidth = l.config.gating == Gating::none ? s.bottleneck : 2 * s.bottleneck;
        l.conv.configure (s.channels, l.gatedWidth, l.config.kernel, l.config.dilation, s.groupsInput, true);
        l.conv.readWeights (reader);
        l.mixin.configure (s.conditionSize, l.gatedWidth, 1, 1, s.groupsMixin, false);
        l.mixin.readWeights (reader);
        if (s.layer1x1Active)
        {
            l.layer1x1.configure (s.bottleneck, s.channels, 1, 1, s.layer1x1Groups, true);
            l.layer1x1.readWeights (reader);
        }
        if (s.head1x1Active)
        {
            l.head1x1.configure (s.bottleneck, s.head1x1Out, 1, 1, s.head1x1Groups, true);
            l.head1x1.readWeights (reader);
        }
        for (int f = 0; f < filmSlots; ++f)
        {
            const auto& config = s.films[(size_t) f];
            if (! config.active)
                continue;
            auto& film = l.films[(size_t) f].emplace();
            film.shift = config.shift;
            film.dim = filmDim ((FilmSlot) f, s, l.gatedWidth);
            // Twice the width when there is a shift, since apply expects the scales and the shifts
            // in one output column.
            film.conv.configure (s.conditionSize, (config.shift ? 2 : 1) * film.dim, 1, 1, config.groups, true);
            film.conv.readWeights (reader);
        }
    }
    // Decided once the FiLMs exist. Only these three stand between the convolution, the mixin and
    // their sum; one on the convolution's input or on the finished sum does not prevent fusing.
    for (auto& l : a.layers)
        l.fusable = ! l.films[convPost] && ! l.films[mixinPre] && ! l.films[mixinPost];
    a.head.configure (s.skipWidth(), s.headOut, s.headKernel, s.headDilation, 1, s.headBias);
    a.head.readWeights (reader);
    return a;
}
} // namespace

// Validates first and builds afterwards: configurations, fit, budget and warm-up cost are checked
// before the arrays are built. fail must not return, as the code after each check relies on it.
std::unique_ptr<Model> parseWaveNet (const nlohmann::json& config, const std::vector<float>& weights,
                                     const ParseContext& context)
{
    const auto numIn = (int) readInt (config, "in_channels", 1, Model::maxIoChannels, 1);
    member (config, "head_scale"); // must be present; the last weight is the scale
    const auto& layerList = member (config, "layers");
    if (! layerList.is_array() || layerList.empty() || layerList.size() > 16)
        fail ("\"layers\" must be a list of 1 to 16 layer arrays");

    std::unique_ptr<Model> condition;
    int conditionWidth = numIn;
    if (const auto* nested = optionalMember (config, "condition_dsp"))
    {
        condition = parseModelObject (*nested, context);
        // Both networks receive the same input channels sample for sample, with no resampling
        // between them, so width and rate must agree.
        if (condition->numInputChannels() != numIn)
            fail ("the conditioning network's input width differs from the model's");
        if (condition->expectedSampleRate() != context.sampleRate)
            fail ("the conditioning network's sample rate differs from the model's");
        conditionWidth = condition->numOutputChannels();
    }

    std::vector<ArrayConfig> configs;
    for (const auto& a : layerList)
        configs.push_back (readArray (a));
    for (size_t j = 0; j < configs.size(); ++j)
    {
        const auto& s = configs[j];
        if (s.conditionSize != conditionWidth)
            fail ("a layer array's \"condition_size\" differs from the condition's width");
        if (j == 0 && s.inputSize != numIn)
            fail ("the first layer array's \"input_size\" differs from the input width");
        if (j > 0)
        {
            const auto& p = configs[j - 1];
            // The residual of one array is the input of the next, and its head output starts the
            // next one's sum. After an array with 16 channels and head output 8, the next needs
            // input size 16, and channels and skip width 8.
            if (s.channels != p.headOut || s.inputSize != p.channels || s.skipWidth() != p.headOut)
                fail ("layer array " + std::to_string (j + 1) + " does not fit the one before it");
        }
        if (! s.slimChannels.empty() && (configs.size() != 1 || s.headKernel != 1 || s.groupsInput != 1
                                         || s.groupsMixin != 1 || s.layer1x1Groups != 1 || s.head1x1Groups != 1))
            fail ("this slimmable layout is not supported");
        // A FiLM's width is fixed at build time, so it could not follow a narrower active width.
        for (const auto& f : s.films)
            if (! s.slimChannels.empty() && f.active)
                fail ("this slimmable layout is not supported");
    }

    std::optional<PostHead> post;
    Budget budget;
    for (const auto& s : configs)
        addArrayToBudget (budget, s);
    int numOut = configs.back().headOut;
    std::vector<int> postKernels;
    int postChannels = 0, postOut = 0;
    if (const auto* head = optionalMember (config, "head"))
    {
        if (! configs.back().slimChannels.empty())
            fail ("this slimmable layout is not supported");
        postChannels = (int) readInt (*head, "channels", 1, limits::maxDimension);
        postOut = (int) readInt (*head, "out_channels", 1, Model::maxIoChannels);
        postKernels = readIntArray (*head, "kernel_sizes", 1, limits::maxKernel, 1, 16);
        int width = numOut;
        for (size_t i = 0; i < postKernels.size(); ++i)
        {
            // All but the last convolution give postChannels. From a head output of 8, three
            // kernels with 4 channels and 1 output run 8 to 4, 4 to 4 and 4 to 1.
            const int next = i + 1 == postKernels.size() ? postOut : postChannels;
            budget.addConv (width, next, postKernels[i], 1, 1, true);
            width = next;
        }
        numOut = postOut;
        post.emplace();
        post->activation = readActivation (member (*head, "activation"), std::max (postChannels, configs.back().headOut));
        // One activation serves every stage, and the stages can differ in width, so a single list
        // of slopes per channel would not fit them all.
        if (! post->activation.slopes.empty())
            fail ("the post-stack head's activation cannot have per-channel slopes");
    }
    if (numOut > Model::maxIoChannels)
        fail ("the model has too many channels");
    budget.addDense (0, 0, 1); // head_scale
    budget.check (weights.size(), context.file);

    // Adds up the same spans as prewarmSamples(), since the model does not exist yet; the two must
    // stay in step.
    long prewarm = condition != nullptr ? condition->prewarmSamples() : 1;
    for (const auto& s : configs)
        prewarm += s.lookback();
    for (int k : postKernels)
        prewarm += k - 1;
    // Bounds the work of warming up, samples times multiplications per sample: 8000 samples at
    // 10000 each make 80 million. A long lookback can thus be refused even when the network is
    // small.
    if (Budget::mul (prewarm, budget.macsPerSample) > limits::maxPrewarmMacs)
        fail ("the model is too large");

    // One reader serves all arrays, the post-stack head and the scale, and its position carries
    // over from one to the next.
    WeightReader reader (weights);
    std::vector<LayerArray> arrays;
    for (const auto& s : configs)
        arrays.push_back (buildArray (s, reader));
    if (post)
    {
        int width = configs.back().headOut;
        for (size_t i = 0; i < postKernels.size(); ++i)
        {
            const int next = i + 1 == postKernels.size() ? postOut : postChannels;
            auto& conv = post->convs.emplace_back();
            conv.configure (width, next, postKernels[i], 1, 1, true);
            conv.readWeights (reader);
            width = next;
        }
        post->buffers.resize (postKernels.size() + 1);
    }
    // Must be read last, after all convolutions. Anything left over means that weights and
    // configuration do not belong together.
    const float scale = reader.next();
    if (reader.remaining() != 0)
        fail ("the weight list is longer than the configuration");
    return std::make_unique<WaveNetModel> (numIn, numOut, std::move (arrays), std::move (post), std::move (condition),
                                           scale);
}
} // namespace neural
