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
# A marked routine that never returns is accepted. The start-up calls the
# program with a 32-bit call, which serves the test tools' start too; the
# program's 16-bit return leaves the upper word behind, and the start-up ends
# the process at once.
report=$(objdump -d -z -M addr16,data16 "$1" | awk -F'\t' '
  function close_routine() {
    if (name == "") return
    if (wide && !entry) { printf "%s: takes stack arguments: mark it STACK_ARGUMENTS\n", name; bad = 1 }
    if (entry && returns && !wide) {
      printf "%s: is marked STACK_ARGUMENTS but takes no stack arguments%s\n", name,
        (name ~ /\./ ? " (a copy the compiler made with fewer arguments: mark the routine __attribute__((noclone)) too)" : "")
      bad = 1
    }
    if (entry) marked[name] = 1
  }
  /^[0-9a-f]+ <.*>:$/ {
    close_routine(); name = $0; sub(/^[0-9a-f]+ </, "", name); sub(/>:$/, "", name)
    first = 1; entry = 0; wide = 0; returns = 0; next
  }
  NF >= 3 {
    bytes = $2
    if (first) { entry = (bytes ~ /^67 ff 34 24/); first = 0 }
    else if (bytes ~ /^67 ff 34 24/) { printf "%s: a \"nop\" inside the routine became an entry copy\n", name; bad = 1 }
    if (bytes ~ /^c2 /) { wide = 1; returns = 1 }
    if (bytes ~ /^c3/) returns = 1
    if (bytes ~ /^66 (c3|c2|e8)/ && name != "_start") { printf "%s: a 32-bit call or return: %s\n", name, $3; bad = 1 }
    if ($3 ~ /^j[a-z]+ +[0-9a-f]+ <[^+>]+>/) {
      target = $3; sub(/^[^<]*</, "", target); sub(/>.*$/, "", target)
      jumps[++jumpCount] = name SUBSEP target
    }
  }
  END {
    close_routine()
    for (i = 1; i <= jumpCount; ++i) {
      split(jumps[i], pair, SUBSEP)
      if (pair[2] in marked) {
        printf "%s: jumps to the entry of %s, which is marked STACK_ARGUMENTS: build with -fno-optimize-sibling-calls\n", pair[1], pair[2]
        bad = 1
      }
    }
    exit bad
  }
') && exit 0
printf '%s\n' "$report" | c++filt
exit 1
