#!/bin/sh
# check-near-calls.sh ELF: the program's calls are 16-bit (nearcall.s). Fails
# when a routine that takes stack arguments (it returns with "ret n") lacks
# the entry that makes room for them, when a routine has that entry and takes
# none, when such an entry stands anywhere but at a routine's start (a stray
# "nop"), or when a 32-bit call or return is left (a unit built without the
# macros). The start-up calls the program with a 32-bit call, which serves
# the test tools' start too; the program's 16-bit return leaves the upper word
# behind, and the start-up ends the process at once.
report=$(objdump -d -z -M addr16,data16 "$1" | awk -F'\t' '
  function close_routine() {
    if (name != "" && entry != wide) {
      printf "%s: %s\n", name, wide ? "takes stack arguments: mark it STACK_ARGUMENTS" \
                                      : "is marked STACK_ARGUMENTS but takes no stack arguments"
      bad = 1
    }
  }
  /^[0-9a-f]+ <.*>:$/ { close_routine(); name = $0; sub(/^[0-9a-f]+ </, "", name); sub(/>:$/, "", name); first = 1; entry = 0; wide = 0; next }
  NF >= 3 {
    bytes = $2
    if (first) { entry = (bytes ~ /^67 ff 34 24/); first = 0 }
    else if (bytes ~ /^67 ff 34 24/) { printf "%s: a \"nop\" inside the routine became an entry copy\n", name; bad = 1 }
    if (bytes ~ /^c2 /) wide = 1
    if (bytes ~ /^66 (c3|c2|e8)/ && name != "_start") { printf "%s: a 32-bit call or return: %s\n", name, $3; bad = 1 }
  }
  END { close_routine(); exit bad }
') && exit 0
printf '%s\n' "$report" | c++filt
exit 1
