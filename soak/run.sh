#!/usr/bin/env bash
# The soak: plays soak/gameplay2_police_hour.json (about an hour of game time
# in "Gameplay_2", 60 times: speeding past the south post, drifting with two
# police cars chasing, stopping to be arrested, paying the fine and so
# reloading the scene; then the van mission driven to the harbour along its
# route with the police chasing, its reward, and a restart) headless under the sanitized build, as fast as it
# runs, and samples the simulator's resident memory twice a second. Not part of the test suite: run it by hand after
# `./sideways test` has built build-sanitize/.
#
#   soak/run.sh [OUTPUT_DIR]     (default build-sanitize/soak)
#
# Writes OUTPUT_DIR/report.json (the scenario report), OUTPUT_DIR/steps.txt
# (the step table), OUTPUT_DIR/rss.tsv (wall seconds, resident KiB) and
# OUTPUT_DIR/sim.log (stderr, with any sanitizer or leak report), and prints
# the memory figures. Exits with the
# simulator's status: 0 only when every step passed and the sanitizers and
# the leak checker found nothing.
set -euo pipefail

cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

readonly SIM=build-sanitize/app/sideways-sim
readonly SAMPLE_SECONDS=0.5
output=${1:-build-sanitize/soak}
[[ -x $SIM ]] || { echo "soak: $SIM not found; run ./sideways test first" >&2; exit 1; }
mkdir -p "$output"

# The sanitized suite's settings, but for a smaller quarantine: the freed
# memory that AddressSanitizer holds back to catch a use after free (256 MB
# by default) would fill over the first quarter of the run and hide the
# game's own curve.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan_suppressions.txt:print_suppressions=0"
unset DISPLAY WAYLAND_DISPLAY

"$SIM" soak/gameplay2_police_hour.json --report "$output/report.json" >"$output/steps.txt" 2>"$output/sim.log" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true' EXIT INT TERM

start=$EPOCHREALTIME
printf 'seconds\trss_kib\n' >"$output/rss.tsv"
while kill -0 "$sim_pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$sim_pid/status" 2>/dev/null || true)
    [[ -n $rss ]] && awk -v now="$EPOCHREALTIME" -v start="$start" -v rss="$rss" \
        'BEGIN { printf "%.1f\t%d\n", now - start, rss }' >>"$output/rss.tsv"
    sleep "$SAMPLE_SECONDS"
done
status=0
wait "$sim_pid" || status=$?
trap - EXIT INT TERM

tail -n 2 "$output/steps.txt" | sed 's/^/soak: /'
# Resident memory at the end of the first tenth of the run (start-up, which
# takes a second or two of wall time before the first frame, and about six
# minutes of game time), the lowest and highest after that, and at the end.
# rss.tsv has the whole curve.
awk -F'\t' 'NR > 1 { t[++n] = $1; r[n] = $2 }
    END {
        if (n == 0) { print "soak: no memory samples"; exit }
        first = int(n / 10) + 1; low = r[first]; high = r[first]
        for (i = first; i <= n; ++i) { if (r[i] < low) low = r[i]; if (r[i] > high) high = r[i] }
        printf "soak: %.0f s wall, %d samples; resident KiB after the first tenth %d, from then on %d to %d, at the end %d\n",
               t[n], n, r[first], low, high, r[n]
    }' "$output/rss.tsv"
echo "soak: simulator exited with $status; files in $output"
exit "$status"
