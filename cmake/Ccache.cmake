# JUCE stamps __DATE__/__TIME__ into some files: without time_macros sloppiness
# ccache would never hit on them. The precompiled headers are hashed by what
# they were made from (pch_defines, and the compiler's -fpch-preprocess set
# with them), not by their bytes, which differ at every build.
find_program(QORBIT_CCACHE ccache)
if(QORBIT_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros,pch_defines,include_file_mtime,include_file_ctime ${QORBIT_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros,pch_defines,include_file_mtime,include_file_ctime ${QORBIT_CCACHE})
endif()
