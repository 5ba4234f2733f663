#!/usr/bin/env bash
# The layer rule for the plug-in layer (src/plugin) and the views (src/ui):
# neither includes a header of a layer above them (src/modules, src/editor).
# Prints each upward include as "<file>:<line>: includes <header> ..." and
# fails when there is one.
#
#   tools/layers/check-layers.sh [SOURCE_FOLDER]    (default: the repository's src)
set -euo pipefail

given="${1:-$(dirname "$0")/../../src}"
if [[ ! -d "$given/plugin" || ! -d "$given/ui" ]]; then
    echo "check-layers: $given holds no plugin and ui folders" >&2
    exit 2
fi
root="$(realpath -ms "$given")"
shown="$(basename "$root")"

includePattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl')
files="$(find "$root/plugin" "$root/ui" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) | wc -l)"
found=0
while IFS=: read -r file line text; do
    [[ "$text" =~ $includePattern ]] || continue
    header="${BASH_REMATCH[1]}"
    rel="${file#"$root"/}"
    # Where the compiler may find it: from the source folder, or beside the
    # file (which only a path with "./" or "../" can lead out of).
    target="$header"
    if [[ "$header" == *./* ]]; then
        target="$(realpath -ms "$(dirname "$file")/$header")"
        target="${target#"$root"/}"
    fi
    [[ "$target" == modules/* || "$target" == editor/* ]] || continue
    echo "$shown/$rel:$line: includes \"$header\", a header of a layer above (src/plugin and src/ui" \
         "never include src/modules or src/editor; ARCHITECTURE.md, Layers)"
    found=$((found + 1))
done < <(grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include' "$root/plugin" "$root/ui" | sort -t: -k1,1 -k2,2n)

if ((found > 0)); then
    echo "check-layers: $found upward include(s) in $files files of $shown/plugin and $shown/ui"
    exit 1
fi
echo "check-layers: no upward include in $files files of $shown/plugin and $shown/ui"
