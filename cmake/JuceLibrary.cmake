# One compiled copy of the JUCE modules, shared by the plug-in, the tests and
# the benchmarks. JUCE's modules are INTERFACE libraries that add their sources
# to whatever links them, so they are linked PRIVATE into a static library and
# their include paths and definitions are re-exported.

# Debian strips JUCE's bundled codecs: link the system ones.
pkg_check_modules(QORBIT_CODECS REQUIRED IMPORTED_TARGET flac ogg vorbis vorbisenc vorbisfile)

set(QORBIT_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# qorbit_add_juce_library(<name> MODULES m... [DEFINITIONS d...])
function(qorbit_add_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${ARG_MODULES} juce::juce_recommended_config_flags
        PUBLIC PkgConfig::QORBIT_CODECS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_compile_definitions(${name} PUBLIC ${QORBIT_JUCE_DEFINITIONS} ${ARG_DEFINITIONS})
    foreach(module IN LISTS ARG_MODULES)
        target_include_directories(${name} SYSTEM PUBLIC
            $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${name} PUBLIC
            $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
    # The modules' own link dependencies, without the module targets
    # themselves (linking those would compile JUCE again in every consumer).
    target_link_libraries(${name} PUBLIC
        juce::juce_vst3_headers
        juce::pkgconfig_juce_graphics_LINUX_DEPS
        z rt dl pthread)
endfunction()

# What every copy of JUCE needs: the plug-in's and the test host's.
set(QORBIT_JUCE_PLUGIN_MODULES
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::juce_audio_basics
    juce::juce_audio_processors)

qorbit_add_juce_library(qorbit_juce MODULES ${QORBIT_JUCE_PLUGIN_MODULES} juce::juce_audio_formats)
