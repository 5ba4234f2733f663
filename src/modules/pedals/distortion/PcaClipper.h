#pragma once

#include "modules/pedals/frame/DriveTableClipper.h"

// The clipper on a fed-back two-dimensional curve (the sample and the curve's
// own previous output), no pre-filter, the curve's output alone: the Heavy
// and Lead Distortions' and the Modern Overdrive's, which differ only in the
// curve they read.
using PcaClipper = DriveTableClipper<FedBackCurve>;

// Compiled once, in PcaClipper.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (PcaClipper)
