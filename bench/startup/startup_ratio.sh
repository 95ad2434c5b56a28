#!/usr/bin/env bash
# The game's start-up against a bare SDL window on one virtual display, and against the same
# window drawing a small picture: exec to the first presented frame, each started in turn
# REPETITIONS times (40 by default). A measure to read, not a check: it prints the medians and the
# ratios. All run from the build folder, where the game finds its content, with the dummy sound
# driver, so a machine's sound server is not part of the measure.
# Usage: startup_ratio.sh <build folder> [repetitions]
set -euo pipefail
build=$(cd "$1" && pwd)
repetitions=${2:-40}
cd "$build"
# A runtime folder of their own, as a desktop session gives every program.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/bench/startup/vostrik_startup_ratio" "$build/bench/startup/libvostrik_first_frame.so" "$repetitions" \
  "$build/vostrik" "$build/bench/startup/vostrik_bare_window" "$build/bench/startup/vostrik_bare_picture"
