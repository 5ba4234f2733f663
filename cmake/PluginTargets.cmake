# The deliverables: the VST3 bundle (built everywhere) and the Audio Unit
# (configured on macOS only), both from the same core library.
set(QORBIT_FORMATS VST3)
if(APPLE)
    list(APPEND QORBIT_FORMATS AU)
endif()

juce_add_plugin(QuorvelOrbit
    PRODUCT_NAME "Quorvel Orbit"
    VERSION ${PROJECT_VERSION}
    COMPANY_NAME "Tolvex"
    BUNDLE_ID "com.tolvex.quorvelorbit"
    PLUGIN_MANUFACTURER_CODE Tlvx
    PLUGIN_CODE Qvor
    FORMATS ${QORBIT_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx
    AU_MAIN_TYPE kAudioUnitType_Effect
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_link_libraries(QuorvelOrbit PRIVATE qorbit_core)

# Only the VST3 entry points leave the library: every other symbol, those of
# the static libraries included, is local to it (hidden visibility at link
# time), which also leaves no unique symbol that would pin it in memory.
set(QORBIT_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/vst3-exports.map)
target_link_options(QuorvelOrbit_VST3 PRIVATE
    -Wl,--exclude-libs,ALL
    -Wl,--version-script=${QORBIT_EXPORTS_MAP})
set_property(TARGET QuorvelOrbit_VST3 APPEND PROPERTY LINK_DEPENDS ${QORBIT_EXPORTS_MAP})

# Installed for the user who runs the install step (~/.vst3).
install(CODE "
    set(bundle \"$<GENEX_EVAL:$<TARGET_PROPERTY:QuorvelOrbit_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>\")
    set(destination \"\$ENV{HOME}/.vst3\")
    message(STATUS \"Installing \${bundle} into \${destination}\")
    file(REMOVE_RECURSE \"\${destination}/Quorvel Orbit.vst3\")
    file(COPY \"\${bundle}\" DESTINATION \"\${destination}\")
    # The installed library carries no symbols beyond what a host needs.
    file(GLOB libraries \"\${destination}/Quorvel Orbit.vst3/Contents/*/*.so\")
    foreach(library IN LISTS libraries)
        execute_process(COMMAND strip --strip-unneeded \"\${library}\" RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
            message(FATAL_ERROR \"Could not strip \${library}\")
        endif()
    endforeach()
")
