#!/bin/sh
# check-start-code.sh ELF: the start-up calls the program and nothing before
# or after it, so a global object whose constructor (or destructor) is code
# would stay unbuilt. The linker script keeps such code's table (.init_array,
# .ctors, .fini_array, .dtors) outside the image; this refuses any entry in it,
# with the file and line of the object where the ELF has line tables.
elf=$1
here=$(pwd)/
bad=0
for section in .init_array .fini_array; do
  for word in $(objdump -s -j "$section" "$elf" 2>/dev/null |
                awk '/^ [0-9a-f]+ / { for (i = 2; i <= 5; ++i) if ($i ~ /^[0-9a-f]+$/ && length($i) == 8) print $i }'); do
    case $word in 00000000|ffffffff) continue ;; esac
    address=$(echo "$word" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/')
    # The frames at the routine's start, innermost first: the object's line is
    # the one of the routine the compiler makes for the file's objects.
    place=$(addr2line -f -i -e "$elf" "0x$address" | awk '
      NR % 2 == 1 { name = $0; next }
      { last = $0; if (name ~ /^__static_initialization_and_destruction/ && place == "") place = $0 }
      END { print (place != "" ? place : last) }')
    case $place in
      \?\?:*|"") place=$(nm "$elf" | awk -v a="$address" '$1 == a { print $3; exit }' | c++filt) ;;
      *) place=${place#"$here"}; place=${place%% *} ;;
    esac
    printf '%s: a global object that needs code at start, which the program never runs: make it constexpr or set it up in code\n' "$place" >&2
    bad=1
  done
done
exit $bad
