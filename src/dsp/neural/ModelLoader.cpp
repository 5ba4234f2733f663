/*
 * Turns the text of a model file into a prepared Model, or into an error message. loadModelText
 * bounds the text, parses it and hands the root object to parseModelObject, which checks the
 * common fields and lets a parser from the registry build the model. Failures travel as exceptions
 * up to loadModelText, which turns them into text. A single Budget, passed along by pointer in the
 * context, adds up the cost of the models in one file.
 */
#include "dsp/neural/ModelLoader.h"

#include "dsp/neural/ConfigReader.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace neural
{
using detail::fail;
using detail::Json;

namespace
{
// add() leaves a taken name alone, so running this again changes nothing and does not replace a
// parser registered earlier under one of these names.
void addBuiltIns (ParserRegistry& r)
{
    r.add ("Linear", parseLinear);
    r.add ("LSTM", parseLstm);
    r.add ("ConvNet", parseConvNet);
    r.add ("WaveNet", parseWaveNet);
    r.add ("SlimmableContainer", parseSlimmableContainer);
}
} // namespace

ParserRegistry& ParserRegistry::instance()
{
    // A function-local static: built once, thread-safely, with the built-ins.
    static ParserRegistry& registry = [] () -> ParserRegistry& {
        // The built-ins go straight into r. Calling instance() from here would enter the
        // initialisation of the outer static a second time while it is still running.
        static ParserRegistry r;
        addBuiltIns (r);
        return r;
    }();
    return registry;
}

bool ParserRegistry::has (const std::string& architecture) const
{
    std::shared_lock lock (mutex);
    return parsers.count (architecture) != 0;
}

bool ParserRegistry::add (const std::string& architecture, Parser parser)
{
    std::unique_lock lock (mutex);
    return parsers.emplace (architecture, std::move (parser)).second;
}

Parser ParserRegistry::find (const std::string& architecture) const
{
    std::shared_lock lock (mutex);
    const auto it = parsers.find (architecture);
    // Returns a copy, so the caller runs the parser after the lock is released, and a parser may
    // use the registry itself. An unknown name gives an empty function, which the caller has to
    // test before calling.
    return it == parsers.end() ? Parser {} : it->second;
}

void registerBuiltInParsers()
{
    addBuiltIns (ParserRegistry::instance());
}

namespace
{
// "MAJOR.MINOR.PATCH": accepted from 0.5.0 through 0.7.x.
void checkVersion (const Json& object)
{
    const auto& v = detail::member (object, "version");
    if (! v.is_string())
        fail ("\"version\" must be a text");
    const auto text = v.get<std::string>();
    long parts[3] = { 0, 0, 0 };
    size_t part = 0, digits = 0;
    for (char ch : text)
    {
        if (ch == '.')
        {
            if (digits == 0 || ++part > 2)
                fail ("unsupported model version \"" + text.substr (0, 32) + "\"");
            digits = 0;
        }
        else if (ch >= '0' && ch <= '9' && digits < 6)
        {
            // At most six digits per part keep the value at or below 999999, which cannot overflow
            // a long.
            parts[part] = parts[part] * 10 + (ch - '0');
            ++digits;
        }
        else
            fail ("unsupported model version \"" + text.substr (0, 32) + "\"");
    }
    // Catches what the loop cannot see at the end of the text: "0.5" has too few parts, and "0.5."
    // ends in an empty one.
    if (part != 2 || digits == 0)
        fail ("unsupported model version \"" + text.substr (0, 32) + "\"");
    if (parts[0] != 0 || parts[1] < 5 || parts[1] > 7)
        fail ("unsupported model version \"" + text + "\"");
}

std::vector<float> readWeights (const Json& object)
{
    const auto& w = detail::member (object, "weights");
    if (! w.is_array())
        fail ("\"weights\" must be a list of numbers");
    // Checked before the reserve, so the list's length cannot ask for more memory than the limit
    // allows.
    if ((std::int64_t) w.size() > detail::limits::maxWeights)
        fail ("the model is too large");
    std::vector<float> weights;
    weights.reserve (w.size());
    for (const auto& e : w)
    {
        if (! e.is_number())
            fail ("\"weights\" must be a list of numbers");
        const auto f = (float) e.get<double>();
        // Tested after the narrowing to float, so a number that is finite as a double but too
        // large for a float is refused too.
        if (! std::isfinite (f))
            fail ("the weights hold a value that is not finite");
        weights.push_back (f);
    }
    return weights;
}

// A level clamped to what real captures carry; absent unless a number.
bool readLevel (const Json& metadata, const char* key, double lo, double hi, double& value)
{
    // A missing or unusable level is not an error: the function returns false and leaves value
    // untouched, so the model still loads. A finite number outside lo to hi is pulled to the
    // nearer end.
    const auto* v = detail::optionalMember (metadata, key);
    if (v == nullptr || ! v->is_number())
        return false;
    const double d = v->get<double>();
    if (! std::isfinite (d))
        return false;
    value = std::clamp (d, lo, hi);
    return true;
}

// "sample_rate": -1 when absent, and for the 0 and -1 other writers of the
// format use for "unknown".
double readSampleRate (const Json& object)
{
    const auto it = object.find ("sample_rate");
    if (it == object.end())
        return -1.0;
    // An explicit null is refused, while an absent key counts as unknown.
    if (it->is_null())
        fail ("\"sample_rate\" is null");
    const double rate = detail::readNumber (*it, "sample_rate");
    if (rate == 0.0 || rate == -1.0)
        return -1.0;
    if (rate < 1000.0 || rate > 1.0e6)
        fail ("\"sample_rate\" is out of range");
    return rate;
}

// One pass over the text before it is parsed: the nesting, and counts that
// bound what the parsed document can hold (its values by their separators).
void checkShape (std::string_view text)
{
    // A list of n values has n - 1 commas, so the comma count bounds the values. The sum leaves
    // room for a full weight list plus the other content allowed.
    constexpr long long maxSeparators = detail::limits::maxWeights + maxJsonContainers + maxJsonMembers + maxJsonStrings;
    long long depth = 0, containers = 0, members = 0, strings = 0, separators = 0;
    bool inString = false, escaped = false;
    for (const char ch : text)
    {
        // Brackets, colons and commas inside a string are text and must not be counted. The
        // escaped flag skips the character after a backslash, so the quote in \" does not end the
        // string.
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        switch (ch)
        {
            case '"':
                inString = true;
                ++strings;
                break;
            case '{':
            case '[':
                if (++depth > maxJsonDepth)
                    fail ("the file is nested too deeply");
                ++containers;
                break;
            case '}':
            case ']':
                // A stray closer can take depth below zero. That is left to the JSON parser, which
                // stops at the same character.
                --depth;
                break;
            case ':':
                ++members;
                break;
            case ',':
                ++separators;
                break;
            default:
                break;
        }
    }
    // The totals can wait until the end because the pass stores nothing but counters. Only the
    // depth is tested on the way.
    if (containers > maxJsonContainers || members > maxJsonMembers || strings > maxJsonStrings
        || separators > maxSeparators)
        fail ("the file holds more than a model can");
}
} // namespace

std::unique_ptr<Model> parseModelObject (const Json& object, const ParseContext& parent)
{
    if (! object.is_object())
        fail ("a model must be a JSON object");
    // A nested model gets its own context, one level deeper, with the parent's budget pointer. The
    // parent's sample rate is not inherited: it comes from the nested object itself.
    ParseContext context;
    context.depth = parent.depth + 1;
    context.file = parent.file;
    if (context.depth > detail::limits::maxNesting)
        fail ("models are nested too deeply");

    checkVersion (object);
    const auto& architecture = detail::member (object, "architecture");
    if (! architecture.is_string())
        fail ("\"architecture\" must be a name");
    const auto name = architecture.get<std::string>();
    const auto& config = detail::member (object, "config");
    if (! config.is_object())
        fail ("\"config\" must be an object");
    // Has to be set before the parser runs, since parseLstm sizes its warm-up from it.
    context.sampleRate = readSampleRate (object);

    ModelLevels levels;
    if (const auto* metadata = detail::optionalMember (object, "metadata"); metadata != nullptr && metadata->is_object())
    {
        levels.hasLoudness = readLevel (*metadata, "loudness", ModelLevels::minLoudness, ModelLevels::maxLoudness,
                                        levels.loudness);
        levels.hasInputLevel = readLevel (*metadata, "input_level_dbu", ModelLevels::minLevel, ModelLevels::maxLevel,
                                          levels.inputLevel);
        levels.hasOutputLevel = readLevel (*metadata, "output_level_dbu", ModelLevels::minLevel, ModelLevels::maxLevel,
                                           levels.outputLevel);
    }

    // Looked up before the weights are converted, so an unknown architecture fails without that
    // work.
    const auto parser = ParserRegistry::instance().find (name);
    if (! parser)
        fail ("unknown architecture \"" + name.substr (0, 64) + "\"");
    const auto weights = readWeights (object);
    auto model = parser (config, weights, context);
    if (model == nullptr)
        fail ("the model could not be built");
    // Holds for whatever parser was registered, not just the built-ins. Model::process keeps its
    // slice pointers in arrays of maxIoChannels entries and relies on this range.
    if (model->numInputChannels() < 1 || model->numInputChannels() > Model::maxIoChannels
        || model->numOutputChannels() < 1 || model->numOutputChannels() > Model::maxIoChannels)
        fail ("the model has too many channels");
    model->setFileFacts (context.sampleRate, levels);
    return model;
}

LoadResult loadModelText (std::string_view text)
{
    LoadResult result;
    try
    {
        if ((long long) text.size() > maxFileBytes)
            fail ("the file is too large");
        // Must come before the parse, because it bounds how deep and how large the parsed document
        // can get.
        checkShape (text);
        const auto object = Json::parse (text.begin(), text.end());
        // Lives on this stack frame, so the pointer in the context is valid during the load and
        // must not be kept by a model.
        detail::Budget file;
        ParseContext top;
        top.file = &file;
        result.model = parseModelObject (object, top);
        // Ready for the default block size, histories at zero, until reset().
        auto& model = *result.model;
        model.setPrewarmOnReset (false);
        // Prewarming is off just for this reset, which therefore only sizes the buffers. It is
        // switched on again afterwards so that the caller's own reset() does the warm-up.
        model.reset (model.expectedSampleRate() > 0.0 ? model.expectedSampleRate() : 48000.0, 4096);
        model.setPrewarmOnReset (true);
    }
    catch (const nlohmann::json::parse_error&)
    {
        // parse_error and bad_alloc both derive from std::exception, so their handlers have to
        // stand before the general one to be reached.
        result.error = "the file is not valid JSON";
    }
    catch (const std::bad_alloc&)
    {
        result.error = "not enough memory for the model";
    }
    catch (const std::exception& e)
    {
        result.error = e.what();
    }
    if (result.model == nullptr && result.error.empty())
        result.error = "the model could not be built";
    // The reset above can throw after the model was stored. Dropping it here keeps the rule that a
    // result holds either a model or an error.
    if (! result.error.empty())
        result.model.reset();
    return result;
}
} // namespace neural
