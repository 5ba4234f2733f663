# Warnings for our own sources only; JUCE's headers come in as system headers.
add_library(qorbit_warnings INTERFACE)
target_compile_options(qorbit_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2
    -Wimplicit-fallthrough)
