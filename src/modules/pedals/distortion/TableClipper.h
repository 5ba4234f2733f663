#pragma once

#include "modules/pedals/frame/DriveTableClipper.h"

// The table clipper of the Classic, Metal and Pro Distortion: the drive-table
// clipper with a one-dimensional cubic curve, no pre-filter, and the curve's
// output alone; the three differ only in the curve file they read.
using TableClipper = DriveTableClipper<CubicCurve>;

// Compiled once, in TableClipper.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (TableClipper)
