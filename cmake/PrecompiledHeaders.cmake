# Precompiled headers: most of a translation unit's compile time here goes to
# parsing JUCE's headers. Each layer precompiles only what it may include, so
# a header still has to name what it uses (a layer's forced include never
# reaches below it into code it must not see).
option(QORBIT_PRECOMPILED_HEADERS "Precompile the JUCE and standard headers" ON)

set(QORBIT_PCH_STANDARD <algorithm> <array> <atomic> <cmath> <cstdint> <functional> <memory> <string> <tuple>
    <utility> <vector>)

# qorbit_precompile(<target> <dsp|gui|core|tests>)
function(qorbit_precompile target level)
    if(NOT QORBIT_PRECOMPILED_HEADERS)
        return()
    endif()
    set(headers ${QORBIT_PCH_STANDARD} <juce_core/juce_core.h>)
    if(level STREQUAL "gui" OR level STREQUAL "core" OR level STREQUAL "tests")
        list(APPEND headers <juce_events/juce_events.h> <juce_gui_basics/juce_gui_basics.h>)
    endif()
    if(level STREQUAL "core" OR level STREQUAL "tests")
        list(APPEND headers <juce_audio_processors/juce_audio_processors.h>)
    endif()
    if(level STREQUAL "tests")
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    qorbit_pch_options(${target})
endfunction()

# qorbit_precompile_like(<target> <other>): <target> uses <other>'s header, built
# once. A header of each test program would cost more than it saves (about a
# minute and 300 MB each).
function(qorbit_precompile_like target other)
    if(NOT QORBIT_PRECOMPILED_HEADERS)
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${other})
    qorbit_pch_options(${target})
endfunction()

function(qorbit_pch_options target)
    # A header the compiler refuses (other flags) is said, not silently slow.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
    # Lets the compiler cache hash the header's sources instead of its bytes.
    if(QORBIT_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
endfunction()
