# Sanitizers apply to everything, JUCE included, so that its locks and
# threads are visible to the thread sanitizer. Line tables (-g1) are all a
# report's stack needs, and compile much faster than full debug information.
if(QORBIT_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -g1 -O1)
    add_link_options(-fsanitize=thread)
elseif(QORBIT_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address -fno-omit-frame-pointer -g1 -O1)
    add_link_options(-fsanitize=address)
elseif(QORBIT_SANITIZER STREQUAL "undefined")
    add_compile_options(-fsanitize=undefined -fno-sanitize-recover=undefined -g1)
    add_link_options(-fsanitize=undefined)
elseif(QORBIT_SANITIZER STREQUAL "address,undefined")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g1 -O1)
    add_link_options(-fsanitize=address,undefined)
elseif(NOT QORBIT_SANITIZER STREQUAL "")
    message(FATAL_ERROR "Unknown QORBIT_SANITIZER '${QORBIT_SANITIZER}'")
endif()
# Tests that sweep a grid take a spread of it under a sanitizer (tests/support/Sanitized.h).
if(NOT QORBIT_SANITIZER STREQUAL "")
    add_compile_definitions(QORBIT_SANITIZED=1)
endif()

# Fuzzer builds give the objects libFuzzer's coverage hooks, so that a fuzz
# target can run the plug-in's code (JUCE included) from the same build as the
# sanitizer tests.
if(QORBIT_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QORBIT_BUILD_FUZZERS needs clang (CXX=clang++)")
    endif()
    # The coverage that guides them is kept to the code that reads what they
    # are fed (tools/fuzz/coverage.txt): the signal code runs without it, so
    # the sanitizer tests of this build are not slowed by its counters. The
    # list's copy is named by its content, so that the compiler cache sees
    # an edit of it.
    set(QORBIT_FUZZ_COVERAGE_LIST ${PROJECT_SOURCE_DIR}/tools/fuzz/coverage.txt)
    file(MD5 ${QORBIT_FUZZ_COVERAGE_LIST} coverage_hash)
    set(coverage_copy ${PROJECT_BINARY_DIR}/fuzz-coverage-${coverage_hash}.txt)
    configure_file(${QORBIT_FUZZ_COVERAGE_LIST} ${coverage_copy} COPYONLY)
    add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-allowlist=${coverage_copy})
endif()
