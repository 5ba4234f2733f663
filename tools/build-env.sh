# Sourced by the build scripts: a compiler cache that survives between runs
# on the same machine.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_SLOPPINESS=time_macros
jobs="$(nproc)"
