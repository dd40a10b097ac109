#!/usr/bin/env bash
# check-dll.sh OBJDUMP marlune.dll
# The DLL as the host sees it: a 32-bit i386 image exporting exactly the five
# functions under their plain names, importing only system DLLs, and each
# function removing its own arguments (stdcall: ret with the argument bytes).
set -euo pipefail
objdump=$1
dll=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

headers=$("$objdump" -p "$dll")
grep -q "file format pei-i386" <<<"$headers" || fail "not a pei-i386 image"

exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {inside = 1; next}
               inside && NF == 0 {inside = 0}
               inside {print $NF}' <<<"$headers" | sort | tr '\n' ' ')
expected="QuvoBilinmeyeniSil QuvoEksikAlanlar QuvoHataMetni QuvoPdfOlustur QuvoSurum "
[ "$exports" = "$expected" ] || fail "exports are '$exports', want '$expected'"

allowed=" kernel32.dll advapi32.dll shell32.dll ole32.dll msvcrt.dll user32.dll ws2_32.dll crypt32.dll bcrypt.dll "
for dll_name in $(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers"); do
  [[ "$allowed" == *" $dll_name "* ]] || fail "imports $dll_name, which is not a system DLL"
done

# The last instruction of each export: ret with the bytes of its arguments.
# Only the exports are disassembled: from the symbol table, each one's start
# and the next symbol's address bound it, and one pass over the span that
# holds them all reads them (the whole DLL takes objdump about a minute).
exported=(QuvoPdfOlustur@12:0xc QuvoHataMetni@8:0x8 QuvoEksikAlanlar@8:0x8 QuvoSurum@8:0x8
  QuvoBilinmeyeniSil@4:0x4)
symbols=$("${objdump%objdump}nm" --numeric-sort --defined-only "$dll")
# nm prints addresses as hex of one width, so they compare as strings.
span=$(awk -v names="${exported[*]}" '
  BEGIN {
    count = split(names, list, " ")
    for (i = 1; i <= count; i++) { split(list[i], part, ":"); wanted["_" part[1]] = 1 }
  }
  open && $1 > start { if (high == "" || $1 > high) high = $1; open = 0 }
  $3 in wanted {
    start = $1; open = 1; found++
    if (low == "" || $1 < low) low = $1
  }
  END { if (found == count && !open) print "0x" low " 0x" high }' <<<"$symbols")
if [ -z "$span" ]; then
  fail "the symbol table does not bound all five exports"
  disassembly=
else
  disassembly=$("$objdump" -d --no-show-raw-insn --start-address="${span% *}" --stop-address="${span#* }" "$dll")
fi
for export in "${exported[@]}"; do
  symbol=${export%:*}
  bytes=${export#*:}
  last=$(awk -v name="<_$symbol>:" '$2 == name {inside = 1; next}
                                   inside && /^[0-9a-f]+ </ {exit}
                                   inside && $2 ~ /^ret/ {last = $2 " " $3}
                                   END {print last}' <<<"$disassembly")
  [ "$last" = "ret \$$bytes" ] || fail "${symbol%@*} ends with '$last', want 'ret \$$bytes'"
done

if [ "$failures" -eq 0 ]; then
  echo "marlune.dll: i386, five undecorated stdcall exports, system imports only"
fi
exit $((failures > 0))
