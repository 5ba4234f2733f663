#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube2TableReaderPCA.h"

#include <gtest/gtest.h>

#include <random>

// A reader on loaded data reads surfaces summed ahead for its rate; the
// results are those of summing the components at each lookup, to the bit.
TEST (PcaSurface, LookupsMatchTheComponentSumsAtEveryRate)
{
    Tube2TableDataPCA data;
    ASSERT_TRUE (data.load (juce::File (QORBIT_CURVE_LIBRARY), "MBMVC2PRE"));
    const float rates[] { 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 352800.0f, 384000.0f };
    for (float rate : rates)
    {
        Tube2TableReaderPCA cached, summed;
        cached.setTableData (data);
        summed.setMeta (data.min1, data.max1, data.rows, data.min2, data.max2, data.cols);
        summed.setTable (data.grid1.data(), data.weights1.data(), data.bias1.data(), data.grid2.data(),
                         data.weights2.data(), data.bias2.data());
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
    EXPECT_NE (data.surfacePairs (3), nullptr);
    EXPECT_EQ (data.surfacePairs (8), nullptr);
}
