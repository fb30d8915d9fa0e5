#!/bin/sh
# explain-link.sh LOG: the DOS link failed. Shows the linker's messages, then
# a line for each routine they miss that a rule of the program explains: it
# links no library, so what the compiler calls for a 64-bit division, for
# floating point or for a global object's destructor is not there.
cat "$1" >&2
here=$(pwd)/
sed -n "s/^\(.*ld: \)\{0,1\}\([^ ]*\): undefined reference to \`\([^']*\)'.*/\2 \3/p" "$1" | sort -u |
while read -r place routine; do
  case $routine in
    __udivdi3|__divdi3|__umoddi3|__moddi3|__udivmoddi4|__divmoddi4)
      rule="a 64-bit division: divide 32-bit values" ;;
    __*sf*|__*df*|__*xf*|__*tf*|__fix*|__float*)
      rule="floating point, which a 386 without a 387 cannot run: use integers" ;;
    __cxa_atexit|__dso_handle|atexit)
      rule="a global object with a destructor, which the program never runs: make it constexpr or set it up in code" ;;
    *) continue ;;
  esac
  echo "${place#"$here"}: $routine is missing, as the program links no library: $rule" >&2
done
exit 1
