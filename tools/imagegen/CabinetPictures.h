#pragma once

#include "Painters.h"

// The cabinet panel's pictures and the blank panel of a missing module.
namespace imagegen::paint
{
FramePainter cabinetPanel();
FramePainter blankPanel();
// The microphone's view of the cabinet: a speaker, or a DI box. left: microphone A.
FramePainter cabinetSpeaker (bool left);
FramePainter cabinetDirectBox (bool left);
// Drawn over the pad's handle: the frame of the view, clear inside.
FramePainter cabinetPadOverlay (bool left);
// The strip under the microphones with the captions of the mono or stereo sliders.
FramePainter cabinetMixStrip (bool stereo);

enum class PadHandle { dot, microphone, angledLeft, angledRight };
FramePainter padHandle (PadHandle kind);
} // namespace imagegen::paint

namespace imagegen::glyph
{
Glyph speaker();
Glyph micAngle (bool left);
} // namespace imagegen::glyph
