# Sourced by the build scripts from the repository root: a compiler cache that
# survives between runs on the same machine, shared by clones at any path.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$PWD"
jobs="$(nproc)"
