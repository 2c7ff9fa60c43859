#!/usr/bin/env bash
# cuadrix --ejercicios on the command line, as a shell script uses it: no display, the given
# locale, a settings directory of its own.
# Usage: exercises_session.sh <cuadrix> <locale>
set -uo pipefail
cuadrix="$1"
loc="$2"

export LC_ALL="$loc.UTF-8" LANG="$loc.UTF-8"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/config" "$work/runtime"

failures=0
fail() {
    echo "FAIL ($loc): $*"
    failures=$((failures + 1))
}
if [[ "$loc" == es_ES* ]]; then sep=","; else sep="."; fi

# Four coefficients a line, each of them a number the solver takes.
out="$("$cuadrix" --ejercicios 12 --semilla 9 --decimales --larga)" || fail "--ejercicios exit $?"
[[ "$(wc -l <<<"$out")" == 12 ]] || fail "12 lines expected: $out"
[[ "$out" == *"$sep"* ]] || fail "no regional separator in the decimal coefficients: $out"
while IFS=$'\t' read -r a b c d rest; do
    [[ -n "$d" && -z "$rest" ]] || fail "not four fields: $a $b $c $d $rest"
    "$cuadrix" --resolver "$a" "$b" "$c" "$d" >/dev/null 2>&1 || fail "--resolver $a $b $c $d"
done <<<"$out"
[[ "$("$cuadrix" --ejercicios 12 --semilla 9 --decimales --larga)" == "$out" ]] \
    || fail "the same seed gave other equations"
[[ "$("$cuadrix" --ejercicios 12 --semilla 10 --decimales --larga)" != "$out" ]] \
    || fail "another seed gave the same equations"

# With the exact roots; the kind asked.
out="$("$cuadrix" --ejercicios 5 --semilla 4 --tipo enteras --soluciones)"
while IFS=$'\t' read -r a b c d x1 x2; do
    [[ "$x1" =~ ^-?[0-9]+$ && "$x2" =~ ^-?[0-9]+$ && "$x1" != "$x2" ]] \
        || fail "enteras: $a $b $c $d -> $x1 $x2"
done <<<"$out"
out="$("$cuadrix" --ejercicios 5 --semilla 4 --tipo complejas --soluciones)"
while IFS=$'\t' read -r a b c d x1 x2; do
    [[ "$x1" == *i* && "$x2" == *i* ]] || fail "complejas: $a $b $c $d -> $x1 $x2"
done <<<"$out"

# b = c = 0 only when asked for: among many double roots, aX² = d shows up then alone.
trivial() {
    "$cuadrix" --ejercicios 60 --tipo doble --semilla "$1" ${2:+"$2"} |
        awk -F'\t' '$2 == "0" && $3 == $4' | wc -l
}
asked=0
for s in 1 2 3 4 5 6 7 8; do
    [[ "$(trivial $s)" == 0 ]] || fail "b = c = 0 without --triviales (seed $s)"
    asked=$((asked + $(trivial $s --triviales)))
done
((asked > 0)) || fail "--triviales never gave b = c = 0"

# Without a seed one is chosen and told, and it makes the same list again.
out="$("$cuadrix" --ejercicios 3 2>"$work/err")"
seed="$(sed -n 's/^Semilla: \([0-9]*\)$/\1/p' "$work/err")"
[[ -n "$seed" ]] || fail "no seed told: $(cat "$work/err")"
[[ "$("$cuadrix" --ejercicios 3 --semilla "$seed")" == "$out" ]] || fail "the told seed"
[[ "$("$cuadrix" --ejercicios=3 --semilla="$seed")" == "$out" ]] || fail "--ejercicios=3 --semilla=S"

# Refused: exit status 2 and a message.
for args in "--ejercicios 0" "--ejercicios 61" "--ejercicios tres" "--ejercicios" \
    "--ejercicios 5 --tipo reales" "--ejercicios 5 --tipo enteras,nada" \
    "--ejercicios 5 --semilla -1" "--ejercicios 5 --latex --pdf $work/x.pdf" \
    "--ejercicios 5 --desconocida" "--ejercicios 5 --pdf -" \
    "--ejercicios 5 --latex=1"; do
    # shellcheck disable=SC2086
    "$cuadrix" $args >"$work/out" 2>"$work/err"
    status=$?
    [[ $status == 2 && -s "$work/err" && ! -s "$work/out" ]] || fail "cuadrix $args: status $status"
done

# LaTeX on standard output; a PDF into a file.
"$cuadrix" --ejercicios 4 --semilla 8 --latex | head -1 | grep -q '^\\documentclass' \
    || fail "--latex"
"$cuadrix" --ejercicios 6 --semilla 8 --pdf "$work/hoja.pdf" >"$work/out" 2>"$work/err" \
    || fail "--pdf exit $?: $(cat "$work/err")"
[[ ! -s "$work/out" ]] || fail "--pdf wrote to standard output"
[[ "$(head -c 4 "$work/hoja.pdf")" == "%PDF" ]] || fail "--pdf wrote no PDF"
text="$(pdftotext "$work/hoja.pdf" - | tr -s '[:space:]' ' ')" || fail "pdftotext"
[[ "$text" == *"Soluciones"* && "$text" == *"semilla 8"* ]] || fail "the PDF's text: $text"
while IFS=$'\t' read -r a b c d; do
    [[ "$text" == *"X²"* ]] || fail "no equation in the PDF"
done <<<"$("$cuadrix" --ejercicios 6 --semilla 8)"
"$cuadrix" --ejercicios 2 --pdf "$work/no/such/dir/hoja.pdf" >/dev/null 2>&1
[[ $? == 1 ]] || fail "an unwritable PDF must exit 1"

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "exercises session passed ($loc)"
