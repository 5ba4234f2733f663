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

# qorbit_add_juce_library(<name> MODULES m... [PROPERTIES_OF m...] [DEFINITIONS d...]):
# PROPERTIES_OF modules give their include paths and definitions, not their sources.
function(qorbit_add_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;PROPERTIES_OF;DEFINITIONS" ${ARGN})
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${ARG_MODULES} juce::juce_recommended_config_flags
        PUBLIC PkgConfig::QORBIT_CODECS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_compile_definitions(${name} PUBLIC ${QORBIT_JUCE_DEFINITIONS} ${ARG_DEFINITIONS})
    foreach(module IN LISTS ARG_MODULES ARG_PROPERTIES_OF)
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

# Every module but the plug-in processors, compiled once for the plug-in and
# the test host alike (only the processors module reads the hosting switch).
qorbit_add_juce_library(qorbit_juce_base
    MODULES
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_formats
    PROPERTIES_OF
        juce::juce_audio_processors)

# qorbit_add_juce_processors(<name> [DEFINITIONS d...]): the plug-in
# processors module on top of qorbit_juce_base, its own sources only (linking
# the module target would compile its dependencies again).
function(qorbit_add_juce_processors name)
    cmake_parse_arguments(ARG "" "" "DEFINITIONS" ${ARGN})
    get_target_property(sources juce::juce_audio_processors INTERFACE_SOURCES)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PRIVATE juce::juce_recommended_config_flags PUBLIC qorbit_juce_base)
    target_compile_definitions(${name} PUBLIC ${ARG_DEFINITIONS})
endfunction()

qorbit_add_juce_processors(qorbit_juce)
