#!/usr/bin/env bash
# The layer check against small planted trees: each case is one file in an
# otherwise empty source folder, the check's verdict and the line it must
# print. Also the check on a folder that is no source folder.
#
#   tests/layers/check-layers-test.sh CHECK_SCRIPT
set -uo pipefail

check="${1:?the check script}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failures=0
# expect CASE FILE TEXT RESULT [START]: RESULT "pass" or "fail"; START, how a
# line a failure prints begins (the file, the line, the include).
expect() {
    local name="$1" file="$2" text="$3" result="$4" line="${5:-}"
    local root="$scratch/$name/src"
    mkdir -p "$root/plugin" "$root/ui" "$(dirname "$root/$file")"
    printf '%b' "$text" > "$root/$file"
    local out status
    out="$("$check" "$root" 2>&1)"
    status=$?
    if [[ "$result" == pass && $status -ne 0 ]] || [[ "$result" == fail && $status -ne 1 ]]; then
        echo "FAILED $name: expected $result, the check exited $status:"
        echo "$out"
        failures=$((failures + 1))
    elif [[ -n "$line" ]] && ! awk -v start="$line" 'index ($0, start) == 1 { found = 1 } END { exit ! found }' <<< "$out"; then
        echo "FAILED $name: no line beginning \"$line\" in:"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok $name"
    fi
}

first='// A file of the layer.\n'
expect module-from-plugin plugin/floor/Planted.cpp "$first#include \"modules/amps/AmpPanel.h\"\n" fail \
    'src/plugin/floor/Planted.cpp:2: includes "modules/amps/AmpPanel.h"'
expect editor-from-views ui/floor/Planted.h "#pragma once\n$first#include \"editor/PluginEditor.h\"\n" fail \
    'src/ui/floor/Planted.h:3: includes "editor/PluginEditor.h"'
expect angle-brackets-and-spaces ui/widgets/Planted.h "  #  include <modules/fx/tuner/ModuleTunerModel.h>\n" fail \
    'src/ui/widgets/Planted.h:1: includes "modules/fx/tuner/ModuleTunerModel.h"'
expect relative-path plugin/midi/Planted.cpp "#include \"../../editor/presets/QVORPresetMenu.h\"\n" fail \
    'src/plugin/midi/Planted.cpp:1: includes "../../editor/presets/QVORPresetMenu.h"'
expect relative-path-staying-below plugin/midi/Fine.cpp "#include \"../floor/FloorModel.h\"\n#include \"Beside.h\"\n" pass
expect commented-out plugin/floor/Fine.cpp "#include \"plugin/floor/FloorModel.h\"\n// #include \"modules/frame/FrameModel.h\"\n" pass
expect module-factory plugin/floor/ModuleFactory.cpp "#include \"modules/frame/FrameModel.h\"\n" fail \
    'src/plugin/floor/ModuleFactory.cpp:1: includes "modules/frame/FrameModel.h"'
expect module-factory-header plugin/floor/ModuleFactory.h "#include \"modules/frame/FrameModel.h\"\n" fail \
    'src/plugin/floor/ModuleFactory.h:1: includes "modules/frame/FrameModel.h"'
expect view-factory ui/floor/ModuleViewFactory.cpp "#include \"modules/cabinet/ModuleFxIRQuadViewController.h\"\n" fail \
    'src/ui/floor/ModuleViewFactory.cpp:1: includes "modules/cabinet/ModuleFxIRQuadViewController.h"'
expect view-factory-editor ui/floor/ModuleViewFactory.cpp "#include \"editor/PluginEditor.h\"\n" fail \
    'src/ui/floor/ModuleViewFactory.cpp:1: includes "editor/PluginEditor.h"'
expect processor-editor plugin/processor/PluginProcessor.cpp "#include \"editor/PluginEditor.h\"\n" fail \
    'src/plugin/processor/PluginProcessor.cpp:1: includes "editor/PluginEditor.h"'
expect processor-module plugin/processor/PluginProcessor.cpp "#include \"modules/fx/tuner/ModuleTunerModel.h\"\n" fail \
    'src/plugin/processor/PluginProcessor.cpp:1: includes "modules/fx/tuner/ModuleTunerModel.h"'
expect modules-above modules/amps/Fine.h "#include \"editor/PluginEditor.h\"\n" pass

# Not a source folder: a usage error, not a pass.
"$check" "$scratch/nowhere" > /dev/null 2>&1
status=$?
if [[ $status -ne 2 ]]; then
    echo "FAILED no-source-folder: the check exited $status"
    failures=$((failures + 1))
else
    echo "ok no-source-folder"
fi

if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
