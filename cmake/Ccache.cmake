# JUCE stamps __DATE__/__TIME__ into some files: without time_macros sloppiness
# ccache would never hit on them.
find_program(QORBIT_CCACHE ccache)
if(QORBIT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros ${QORBIT_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros ${QORBIT_CCACHE})
endif()
