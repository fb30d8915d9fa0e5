#!/bin/sh
# check-near-calls.sh ELF: the program's calls are 16-bit (nearcall.s). The
# image's side of the marks that tools/stackargs checks in the source. Fails
# - when a routine that returns with "ret n" (it takes stack arguments) lacks
#   the entry that makes room for them;
# - when a routine has that entry and returns without dropping it (a
#   compiler's copy of a marked routine, such as .constprop or .isra, may
#   have lost its stack arguments: keep the copy from being made with
#   __attribute__((noclone)) on the routine);
# - when a jump leads to a marked routine's entry (a call that ends its
#   caller, turned into a jump, which the build's -fno-optimize-sibling-calls
#   should prevent): the entry would make room a second time;
# - when such an entry stands anywhere but at a routine's start (a stray
#   "nop"), or a 32-bit call or return is left (a unit built without the
#   macros).
# A marked routine that never returns is accepted. Each fault names the
# routine, and its file and line where the ELF has line tables. The source
# check has passed every routine by the time this runs: where the two
# disagree, this one, which reads what runs, is the one to follow. The start-up calls the
# program with a 32-bit call, which serves the test tools' start too; the
# program's 16-bit return leaves the upper word behind, and the start-up ends
# the process at once.
follow="the source check passed it, and where the two disagree this one, which reads what runs, is right: if the source check then refuses the change, hand the arguments over in a record by reference, which needs no mark"
report=$(objdump -d -z -M addr16,data16 "$1" | awk -F'\t' -v follow="$follow" '
  function close_routine() {
    if (name == "") return
    if (wide && !entry) { printf "%s\t%s: takes stack arguments: mark it STACK_ARGUMENTS; %s\n", start, name, follow; bad = 1 }
    if (entry && returns && !wide) {
      printf "%s\t%s: is marked STACK_ARGUMENTS but takes no stack arguments%s\n", start, name,
        (name ~ /\./ ? " (a copy the compiler made with fewer arguments: mark the routine __attribute__((noclone)) too)" : ": take the mark off; " follow)
      bad = 1
    }
    if (entry) marked[name] = 1
  }
  /^[0-9a-f]+ <.*>:$/ {
    close_routine(); name = $0; sub(/^[0-9a-f]+ </, "", name); sub(/>:$/, "", name); start = $0; sub(/ .*/, "", start)
    first = 1; entry = 0; wide = 0; returns = 0; next
  }
  NF >= 3 {
    bytes = $2
    if (first) { entry = (bytes ~ /^67 ff 34 24/); first = 0 }
    else if (bytes ~ /^67 ff 34 24/) { printf "%s\t%s: a \"nop\" inside the routine became an entry copy\n", start, name; bad = 1 }
    if (bytes ~ /^c2 /) { wide = 1; returns = 1 }
    if (bytes ~ /^c3/) returns = 1
    if (bytes ~ /^66 (c3|c2|e8)/ && name != "_start") { printf "%s\t%s: a 32-bit call or return: %s\n", start, name, $3; bad = 1 }
    if ($3 ~ /^j[a-z]+ +[0-9a-f]+ <[^+>]+>/) {
      target = $3; sub(/^[^<]*</, "", target); sub(/>.*$/, "", target)
      jumps[++jumpCount] = name SUBSEP target SUBSEP start
    }
  }
  END {
    close_routine()
    for (i = 1; i <= jumpCount; ++i) {
      split(jumps[i], pair, SUBSEP)
      if (pair[2] in marked) {
        printf "%s\t%s: jumps to the entry of %s, which is marked STACK_ARGUMENTS: build with -fno-optimize-sibling-calls\n", pair[3], pair[1], pair[2]
        bad = 1
      }
    }
    exit bad
  }
') && exit 0
# Each fault at its routine's line: the outermost of the frames at its start.
here=$(pwd)/
tab=$(printf '\t')
printf '%s\n' "$report" | while IFS="$tab" read -r start text; do
  place=$(addr2line -i -e "$1" "0x$start" 2>/dev/null | tail -1)
  place=${place%% *}
  case $place in
    \?\?:*|"") printf '%s\n' "$text" ;;
    *) printf '%s: %s\n' "${place#"$here"}" "$text" ;;
  esac
done | c++filt
exit 1
