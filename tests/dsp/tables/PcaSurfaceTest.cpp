#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube2TableReaderPCA.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
const float rates[] { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 352800.0f, 384000.0f };

// Mono and stereo lookups of two readers of one table at every rate class,
// over inputs and states from far below to far above the grid: the reader
// on loaded data and the one summing at each lookup (its arrays handed over
// by setArrays) agree to the bit in outputs and states.
template <class Reader, class Data, class SetArrays>
void expectSameLookupsAtEveryRate (const Data& data, SetArrays&& setArrays)
{
    for (float rate : rates)
    {
        Reader cached, summed;
        cached.setTableData (data);
        summed.setMeta (data.min1, data.max1, data.rows, data.min2, data.max2, data.cols);
        setArrays (summed);
        for (auto* reader : { &cached, &summed })
        {
            reader->setSampleRate (rate);
            reader->calc();
        }
        ASSERT_EQ (cached.getRateIndex(), summed.getRateIndex());
        std::mt19937 rng (1);
        std::uniform_real_distribution<double> d (-20.0, 20.0);
        for (int i = 0; i < 2000; ++i)
        {
            double a = d (rng), b = a;
            cached.process (a);
            summed.process (b);
            ASSERT_EQ (a, b) << rate << " " << i;
            ASSERT_EQ (cached.getState (0), summed.getState (0));
            double l1 = d (rng), r1 = d (rng), l2 = l1, r2 = r1;
            cached.process (l1, r1);
            summed.process (l2, r2);
            ASSERT_EQ (l1, l2) << rate << " " << i;
            ASSERT_EQ (r1, r2) << rate << " " << i;
            ASSERT_EQ (cached.getState (1), summed.getState (1));
        }
    }
}
} // namespace

// A reader on loaded data reads surfaces summed ahead for its rate; the
// results are those of summing the components at each lookup, to the bit.
TEST (PcaSurface, LookupsMatchTheComponentSumsAtEveryRate)
{
    Tube2TableDataPCA data;
    ASSERT_TRUE (data.load (juce::File (QORBIT_CURVE_LIBRARY), "MBMVC2PRE"));
    expectSameLookupsAtEveryRate<Tube2TableReaderPCA> (
        data,
        [&data] (Tube2TableReaderPCA& r)
        {
            r.setTable (data.grid1.data(), data.weights1.data(), data.bias1.data(), data.grid2.data(),
                        data.weights2.data(), data.bias2.data());
        });
    EXPECT_NE (data.surfacePairs (3), nullptr);
    EXPECT_EQ (data.surfacePairs (8), nullptr);
}

// The same for the four-component diode curves the drive pedals read.
TEST (PcaSurface, DiodeLookupsMatchTheComponentSumsAtEveryRate)
{
    Diode2TableDataPCA4 data;
    ASSERT_TRUE (data.load (juce::File (QORBIT_CURVE_LIBRARY), "MODD1"));
    expectSameLookupsAtEveryRate<Diode2TableReaderPCA4> (
        data, [&data] (Diode2TableReaderPCA4& r) { r.setTable (data.grid.data(), data.weights.data(), data.bias.data()); });
    EXPECT_NE (data.surface (3), nullptr);
    EXPECT_EQ (data.surface (8), nullptr);
    EXPECT_EQ (data.surface (-1), nullptr);
    EXPECT_EQ (Diode2TableDataPCA4 {}.surface (0), nullptr);
}

// A reader given other data after its calc reads the new data, never the
// surface it summed for the old.
TEST (PcaSurface, NewDataDropsTheOldSurface)
{
    const juce::File library (QORBIT_CURVE_LIBRARY);
    Diode2TableDataPCA4 first, second;
    ASSERT_TRUE (first.load (library, "MODD1"));
    ASSERT_TRUE (second.load (library, "BODD1"));
    Diode2TableReaderPCA4 moved, fresh;
    moved.setTableData (first);
    moved.setSampleRate (48000.0f);
    moved.calc();
    moved.setTableData (second);
    fresh.setTableData (second);
    fresh.setSampleRate (48000.0f);
    fresh.calc();
    for (double x : { -3.0, -0.5, 0.0, 0.25, 2.0 })
    {
        double a = x, b = x;
        moved.process (a);
        fresh.process (b);
        EXPECT_EQ (a, b) << x;
    }
}
