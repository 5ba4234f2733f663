#pragma once

// A relative path whose two folder names hold the leading words of every
// message a panel, the floor controller or the window routes. A path chosen
// in a browser is free text: an answer naming such a path is still the
// browser's answer, and no widget report.
namespace widgettest
{
inline constexpr const char* everySenderPath =
    "TolvexKnob Tolvex2StateButton Tolvex2StateIntButton PopupMenuNumber PopupMenuBool MacroParameterIndexMenu "
    "RadioButtons ComboBoxCustom ComboBoxLCCustom/TolvexVerticalSlider TolvexHorizontalSlider "
    "TolvexTrueFalseArrangeView XYPadComponent LabelNumber AudioCursor stopButton clicked TolvexFileBrowser "
    "cancelButtonClicked saveFile conditionStateTrue TolvexAlertComponent okButtonClicked";
} // namespace widgettest
