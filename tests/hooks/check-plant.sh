#!/usr/bin/env bash
# A family of declared hooks refuses a planted hook: the plant compiles as
# written, and with PLANT defined it fails with the message its first line
# gives ("// Refused: <message>"). Syntax only: nothing is generated.
# Usage: check-plant.sh <compiler> <flags response file> <plant.cpp>
set -u
compiler="$1" flags="$2" plant="$3"
expected="$(sed -n '1s|^// Refused: ||p' "$plant")"
if [ -z "$expected" ]; then
    echo "$plant: its first line names no message (// Refused: ...)"
    exit 2
fi
if ! output="$("$compiler" @"$flags" -fsyntax-only "$plant" 2>&1)"; then
    echo "$plant does not compile as written, so its refusal proves nothing:"
    echo "$output"
    exit 1
fi
if output="$("$compiler" @"$flags" -fsyntax-only -DPLANT "$plant" 2>&1)"; then
    echo "$plant: the planted hook compiled"
    exit 1
fi
if ! grep -qF -- "$expected" <<< "$output"; then
    echo "$plant: refused, but not with \"$expected\":"
    echo "$output"
    exit 1
fi
echo "$plant: refused with \"$expected\""
