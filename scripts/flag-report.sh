#!/bin/sh
# flag-report.sh COMPILER FLAG...: what each of the DOS program's size-tuning
# flags is worth on the installed compiler. Builds the program once with every
# flag and once without each (in build/flag-report, several at a time), then
# prints the bytes of PICK_BAT.COM each flag saves. A flag worth less than
# about 10 bytes is not worth its place in the Makefile.
compiler=$1
shift
out=build/flag-report
rm -rf "$out" && mkdir -p "$out" || exit 1
# Each build is a make of its own, not part of the make that runs this.
unset MAKEFLAGS MFLAGS MAKELEVEL
# One line a build: its number and the flag it goes without ("-" for none).
n=0
for flag in - "$@"; do
  printf '%s %s\n' "$n" "$flag"
  n=$((n + 1))
done >"$out/builds"
# The size limit is lifted: a build without a flag may well be over it.
xargs -P "$(nproc)" -n 2 sh -c '
  without=$2; [ "$without" = - ] && without=
  make -s --no-print-directory DOS_DIR="$0/$1" WITHOUT="$without" DOS_SIZE_LIMIT=65280 \
    "$0/$1/PICK_BAT.COM" >"$0/$1.log" 2>&1' "$out" <"$out/builds"

size() { stat -c %s "$out/$1/PICK_BAT.COM" 2>/dev/null; }
all=$(size 0)
if [ -z "$all" ]; then
  cat "$out/0.log" >&2
  echo "flag-report: the program does not build with every flag" >&2
  exit 1
fi
echo "PICK_BAT.COM with every size-tuning flag on $($compiler --version | head -n 1): $all bytes"
printf '%-34s %10s %7s\n' "flag" "without it" "worth"
while read -r i flag; do
  [ "$i" = 0 ] && continue
  bytes=$(size "$i")
  if [ -n "$bytes" ]; then
    printf '%-34s %10s %7s\n' "$flag" "$bytes" "$((bytes - all))"
  else
    printf '%-34s %10s   (%s)\n' "$flag" "fails" "$(grep -m 1 -v '^ ' "$out/$i.log")"
  fi
done <"$out/builds"
