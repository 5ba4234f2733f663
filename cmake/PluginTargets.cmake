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

# Installed for the user who runs the install step (~/.vst3).
install(CODE "
    set(bundle \"$<GENEX_EVAL:$<TARGET_PROPERTY:QuorvelOrbit_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>\")
    set(destination \"\$ENV{HOME}/.vst3\")
    message(STATUS \"Installing \${bundle} into \${destination}\")
    file(REMOVE_RECURSE \"\${destination}/Quorvel Orbit.vst3\")
    file(COPY \"\${bundle}\" DESTINATION \"\${destination}\")
")
