#pragma once

// The built-in flux curves of the output transformer, one per rate index
// (44.1, 48, 88.2, 96, 176.4, 192, 352.8 and 384 kHz), and their normalisers.
// Each is odd-symmetric and strictly increasing: nearly straight through the
// middle, bending from about entry 1800 and flat towards about +-1.305.
namespace TransformerCurves
{
constexpr int length = 2048;
constexpr int rates = 8;

// The curve of a rate index; built once, never changed.
const double* curve (int rateIndex);
// Normaliser of a curve at its own rate.
double normaliser (int rateIndex);
double nominalRate (int rateIndex);
} // namespace TransformerCurves
