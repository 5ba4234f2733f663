#!/usr/bin/env bash
# Builds the fuzzers (clang, address and undefined-behaviour sanitizers) and
# runs them for a bounded time, split between them (seconds, default 75):
# tools/fuzz/run.sh [seconds]
# Each fuzzer's log goes to build-asan/fuzz-logs; a fault prints its log's end.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-75}"
source tools/build-env.sh
source tools/sanitized-build.sh
cmake --build build-asan -j "$jobs" --target qorbit_fuzz_curve_headers qorbit_fuzz_wav qorbit_fuzz_state qorbit_state_corpus \
    qorbit_fuzz_neural qorbit_neuralgen_tool qorbit_fuzz_audio_file

# Curve-table seeds: the generator's small fixtures, each behind the byte that picks its layout.
corpus=build-asan/fuzz-corpus/curves
mkdir -p "$corpus"
if [ -d build/curve-fixtures ]; then
    for f in build/curve-fixtures/*Output.dat; do
        { printf '\x00'; cat "$f"; } > "$corpus/$(basename "$f")"
    done
    for f in build/curve-fixtures/*.meta; do
        stem="${f%.meta}"
        if [ -f "$stem.dat" ]; then
            { printf '\x01'; cat "$f" "$stem.dat"; } > "$corpus/$(basename "$stem").tube2"
            { printf '\x02'; cat "$f" "$stem.dat"; } > "$corpus/$(basename "$stem").pca4"
        fi
    done
fi
logs=build-asan/fuzz-logs
mkdir -p "$logs"
# fuzz NAME ARGS...: runs build-asan/tools/fuzz/NAME quietly, one line per run.
fuzz() {
    local name="$1"
    shift
    if "build-asan/tools/fuzz/$name" "$@" > "$logs/$name.log" 2>&1; then
        echo "$name: $(grep -E '^Done [0-9]+ runs' "$logs/$name.log" | tail -1), no fault"
    else
        tail -n 80 "$logs/$name.log"
        echo "$name: FAULT (whole log: $logs/$name.log)"
        return 1
    fi
}
curve_seconds=$((seconds / 3))
wav_seconds=$((seconds / 8))
neural_seconds=$((seconds / 3))
fuzz qorbit_fuzz_curve_headers -max_total_time="$curve_seconds" -rss_limit_mb=2048 \
    -max_len=65536 "$corpus"

# WAV seeds: a canonical 16-bit file and a float file with a LIST chunk.
wavs=build-asan/fuzz-corpus/wavs
mkdir -p "$wavs"
printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x80\xbb\x00\x00\x00\x77\x01\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x00\x80\xff\x7f\xff\xff\x00\x00' > "$wavs/pcm16.wav"
printf 'RIFF\x38\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x03\x00\x02\x00\x44\xac\x00\x00\x20\x62\x05\x00\x08\x00\x20\x00LIST\x04\x00\x00\x00datadata\x08\x00\x00\x00\x00\x00\x80\x3f\x00\x00\x80\xbf' > "$wavs/float.wav"
fuzz qorbit_fuzz_wav -max_total_time="$wav_seconds" -rss_limit_mb=2048 \
    -max_len=65536 -dict=tools/fuzz/wav.dict "$wavs"

# The player's decoders on the same WAV seeds, an AIFF and a FLAC one (every
# format it reads is tried; Ogg through the dictionary's page and header names).
audio=build-asan/fuzz-corpus/audio
mkdir -p "$audio"
cp "$wavs"/*.wav "$audio"
printf 'FORM\x00\x00\x00\x36AIFFCOMM\x00\x00\x00\x12\x00\x01\x00\x00\x00\x04\x00\x10\x40\x0e\xac\x44\x00\x00\x00\x00\x00\x00SSND\x00\x00\x00\x10\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x7f\xff\x80\x00\x12\x34' > "$audio/pcm16.aiff"
# A FLAC of one frame of 16 samples, a constant.
printf 'fLaC\x80\x00\x00\x22\x00\x10\x00\x10\x00\x00\x00\x00\x00\x00\x0a\xc4\x40\xf0\x00\x00\x00\x10\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xf8\x69\x08\x00\x0f\x30\x00\x12\x34\xaa\x3b' > "$audio/constant.flac"
fuzz qorbit_fuzz_audio_file -max_total_time="$wav_seconds" -rss_limit_mb=2048 \
    -max_len=65536 -dict=tools/fuzz/audio.dict "$audio"

# Host state seeds: real states the plug-in writes.
states=build-asan/fuzz-corpus/states
mkdir -p "$states"
build-asan/tools/fuzz/qorbit_state_corpus "$states"
fuzz qorbit_fuzz_state -max_total_time="$((seconds - curve_seconds - 2 * wav_seconds - neural_seconds))" -rss_limit_mb=2048 \
    -max_len=262144 -dict=tools/fuzz/state.dict "$states"

# Model file seeds: the generator's test models.
models=build-asan/fuzz-corpus/models
mkdir -p "$models"
build-asan/tools/neuralgen/qorbit_neuralgen "$models"
fuzz qorbit_fuzz_neural -max_total_time="$neural_seconds" -rss_limit_mb=2048 \
    -max_len=262144 "$models"
