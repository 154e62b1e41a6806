#!/usr/bin/env bash
# Checks the converter that docs/model-files.md prints ("The unformatted form"), taken from the
# page as it stands: the Python block after the marker line "<!-- model-file converter -->". It
# converts the interface example's T1.FEM, and tests/driver/converter/T1.FEM: the same pile with
# DATE and TEXT records (a text line that reads as a header among them), a blank line, a set
# named by TDSETNAM and GSETMEMB that the job's ELIM card names, numbers written without a point,
# with D exponents, with blanks within and with an exponent without its letter, and a line after
# IEND that is no record. The program must give each converted file the listing it gives the
# formatted one, but for the file's form, and the same loads file (both compared as
# tools/compare_listing.sh masks them); the example's converted listing is held to its
# KAVEL.LIS.blessed, as the page says. Files whose writer leaves every zero field blank (a line of
# zeros wholly blank, each line cut after its last number), the interface example's and the
# hierarchy example's held in HIERARCH and HSUPTRAN records, give the listing and the loads files
# of the files with their zeros written, formatted and converted. A field that is no number is
# refused naming its line. Without python3 (tools/ensure_deps.sh installs it) the check is
# skipped (status 77).
#
#   model_file_converter_check.sh KAVEL-PROGRAM SOURCE-FOLDER
set -euo pipefail

source "$(dirname "$0")/script_check_support.sh" kavel-model-file-converter "$@"
if ! command -v python3 >/dev/null 2>&1; then
  echo "model_file_converter: skipped: no python3 (tools/ensure_deps.sh installs it as root)"
  exit 77
fi
compare="$root/tools/compare_listing.sh"
mkdir "$work/no-ini"

# The block as printed: the fenced python block after the marker line, exactly one.
converter="$work/convert.py"
awk '/^<!-- model-file converter -->$/ { marker++; next }
     marker == 1 && !open && /^```python$/ { open = 1; blocks++; next }
     open && /^```$/ { open = 0; marker++; next }
     open { print }
     END { exit !(marker == 2 && blocks == 1) }' "$root/docs/model-files.md" >"$converter" ||
  fail "docs/model-files.md holds no fenced python block after the marker line"

# run FOLDER: kavel in FOLDER, as the example tests run it; its exit status.
run() {
  local status=0
  (cd "$1" && KAVEL_INI_DIR="$work/no-ini" "$kavel" </dev/null >stdout.txt 2>stderr.txt) ||
    status=$?
  echo "$status"
}

# same WHAT NEW STORED: the two files equal as compare_listing.sh masks them.
same() {
  if ! bash "$compare" "$2" "$3" >"$work/compare.txt" 2>&1; then
    fail "$1 differ:"
    head -20 "$work/compare.txt"
  fi
}

# check NAME FOLDER: the job of FOLDER (KAVEL.INP and T1.FEM), formatted and converted.
check() {
  local name=$1 formatted="$work/$1/formatted" converted="$work/$1/converted" status
  mkdir -p "$formatted" "$converted"
  cp "$2/KAVEL.INP" "$2/T1.FEM" "$formatted"/
  cp "$2/KAVEL.INP" "$converted"/
  if ! python3 "$converter" "$2/T1.FEM" "$converted/T1.FEM" 2>"$work/$name/convert.txt"; then
    fail "$name: the converter failed: $(cat "$work/$name/convert.txt")"
    return
  fi
  for form in formatted converted; do
    status=$(run "$work/$name/$form")
    [ "$status" -eq 0 ] || fail "$name, $form: kavel ended with status $status"
  done
  grep -qx '    T1.FEM  UNFORMATTED' "$converted/KAVEL.LIS" ||
    fail "$name: the converted file is not read as unformatted"
  sed 's/^    T1\.FEM  UNFORMATTED$/    T1.FEM  FORMATTED/' "$converted/KAVEL.LIS" >"$converted/as.LIS"
  same "$name: the listings" "$converted/as.LIS" "$formatted/KAVEL.LIS"
  same "$name: the loads files" "$converted/PILEL1.FEM" "$formatted/PILEL1.FEM"
}

check example "$root/examples/interface"
same "example: the converted listing and KAVEL.LIS.blessed" "$work/example/converted/as.LIS" \
  "$root/examples/interface/KAVEL.LIS.blessed"
check records "$root/tests/driver/converter"

# blank.py FILE OUT: FILE with its zero fields blank, each line cut after its last number (a line
# of zeros empty); a line of other fields than numbers (a text line) as it stands.
cat >"$work/blank.py" <<'PYTHON'
import sys
out = []
for line in open(sys.argv[1], encoding="latin-1").read().splitlines():
    fields = [line[k:k + 16] for k in range(8, 72, 16)]
    try:
        values = [float(f) if f.strip() else 0.0 for f in fields]
    except ValueError:
        out.append(line)
        continue
    out.append((line[:8].ljust(8) + "".join(
        " " * 16 if v == 0 else f.rjust(16) for f, v in zip(fields, values))).rstrip())
open(sys.argv[2], "w", encoding="latin-1").write("\n".join(out) + "\n")
PYTHON

# check_blank NAME INPUT MODEL [OTHER]: the job of INPUT on the model file MODEL (T1.FEM), with
# OTHER (T2.FEM) beside it as it stands: MODEL as it stands, with its zero fields blank, and that
# converted give one listing but for the file's form, and the same loads files.
check_blank() {
  local name=$1 input=$2 model=$3 written="$work/$1/written" blank="$work/$1/blank"
  local converted="$work/$1/blank-converted" status form file dir
  mkdir -p "$written" "$blank" "$converted"
  for dir in "$written" "$blank" "$converted"; do
    cp "$input" "$dir/KAVEL.INP"
    [ $# -lt 4 ] || cp "$4" "$dir/T2.FEM"
  done
  cp "$model" "$written/T1.FEM"
  python3 "$work/blank.py" "$model" "$blank/T1.FEM"
  grep -qx '' "$blank/T1.FEM" || fail "$name: no line of zeros blank in T1.FEM"
  python3 "$converter" "$blank/T1.FEM" "$converted/T1.FEM" 2>"$work/$name/convert.txt" ||
    fail "$name: the converter failed: $(cat "$work/$name/convert.txt")"
  for form in written blank blank-converted; do
    status=$(run "$work/$name/$form")
    [ "$status" -eq 0 ] || fail "$name, $form: kavel ended with status $status"
  done
  sed 's/^    T1\.FEM  UNFORMATTED$/    T1.FEM  FORMATTED/' "$converted/KAVEL.LIS" >"$converted/as.LIS"
  same "$name: the listings of the blank file and the written one" "$blank/KAVEL.LIS" \
    "$written/KAVEL.LIS"
  same "$name: the listings of the converted blank file and the written one" \
    "$converted/as.LIS" "$written/KAVEL.LIS"
  # The loads files byte for byte but for the run's date and time.
  for file in "$written"/*.FEM; do
    case $(basename "$file") in T[0-9]*.FEM) continue ;; esac
    for form in blank blank-converted; do
      cmp -s <(sed 's/[0-9:]\{8\}  *$//; s/[0-9][0-9]-[A-Z]\{3\}-[0-9]\{4\}//' "$file") \
        <(sed 's/[0-9:]\{8\}  *$//; s/[0-9][0-9]-[A-Z]\{3\}-[0-9]\{4\}//' \
          "$work/$name/$form/$(basename "$file")") ||
        fail "$name, $form: $(basename "$file") differs from the written file's"
    done
  done
}

check_blank example-blank "$root/examples/interface/KAVEL.INP" "$root/examples/interface/T1.FEM"
check_blank held-blank "$root/examples/hierarchy/KAVEL.INP" "$root/examples/hierarchy/held/T1.FEM" \
  "$root/examples/hierarchy/T2.FEM"

# A field that is no number (the program refuses it too): refused, naming the line.
sed '9s/^\(GNODE   \).\{16\}/\1            1.0x/' "$root/tests/driver/converter/T1.FEM" >"$work/bad.FEM"
grep -q '^GNODE               1.0x' "$work/bad.FEM" || fail "no field 1.0x written on line 9"
if python3 "$converter" "$work/bad.FEM" "$work/bad.out" 2>"$work/bad.txt"; then
  fail "a field 1.0x is converted"
elif ! grep -qF "$work/bad.FEM: line 9 holds a field that is no real number: '1.0x'" "$work/bad.txt"; then
  fail "the refusal of 1.0x does not name line 9: $(cat "$work/bad.txt")"
fi

finish "the converter of docs/model-files.md gives the formatted files' listings and loads"
