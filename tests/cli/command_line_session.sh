#!/usr/bin/env bash
# The built program on the command line, as a shell script uses it: no display, the given
# locale, a settings directory of its own. Checks what it prints and how it exits.
# Usage: command_line_session.sh <cuadrix> <locale> <version> <manual page> <bash completion>
set -uo pipefail
cuadrix="$1"
loc="$2"
version="$3"
manual="$4"
completion="$5"

export LC_ALL="$loc.UTF-8" LANG="$loc.UTF-8"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME="$config"

failures=0
tab=$'\t'

# expect <status> <expected stdout> <expected stderr start> -- <arguments...>
expect() {
    local status="$1" out="$2" err="$3"
    shift 4
    local got_out got_err got_status
    got_out="$("$cuadrix" "$@" 2>"$config/err")"
    got_status=$?
    got_err="$(cat "$config/err")"
    if [[ "$got_status" != "$status" || "$got_out" != "$out" || "$got_err" != "$err"* ]]; then
        echo "FAIL: cuadrix $* ($loc)"
        echo "  status $got_status, expected $status"
        echo "  stdout: $got_out"
        echo "  expected: $out"
        echo "  stderr: $got_err"
        failures=$((failures + 1))
    fi
}

if [[ "$loc" == es_ES* ]]; then sep=","; else sep="."; fi

# The stored defaults: both simplifications on.
expect 0 "Solución 1:${tab}2${tab}4/2${tab}2/1
Solución 2:${tab}1${tab}2/2${tab}1/1" "" -- --resolver 1 -3 2
expect 0 "Solución 1:${tab}0${sep}414213562373095${tab}1${sep}65685424949238/4${tab}-4+(32)^½/4
Solución 2:${tab}-2${sep}41421356237309${tab}-9${sep}65685424949238/4${tab}-4-(32)^½/4" "" \
    -- --solve 2 4 1 3
expect 0 "Solución 1:${tab}-1+ i2${tab}-2/2+4/2 i(1)^½${tab}-1/1+2/1 i(1)^½
Solución 2:${tab}-1- i2${tab}-2/2-4/2 i(1)^½${tab}-1/1-2/1 i(1)^½" "" -- --resolver 1 2 5
# 4X² + 2X − 1 = 1 is 4X² + 2X − 2 = 0: D = 36, roots (−2 ± 6)/8.
expect 0 "Solución 1:${tab}0${sep}5${tab}4/8${tab}1/2
Solución 2:${tab}-1${tab}-8/8${tab}-1/1" "" -- --resolver 4 2 -1 1
expect 2 "" "cuadrix: el coeficiente B («abc») no es un número" -- --resolver 1 abc 2
expect 2 "" "cuadrix: el coeficiente A (1e400) está fuera del rango de los números" -- --resolver 1e400 1 2
expect 2 "" "cuadrix: el coeficiente A es 0" -- --resolver 0 1 1
expect 0 "Solución 1:${tab}2${sep}5${tab}10/4${tab}5/2
Solución 2:${tab}-1${tab}-4/4${tab}-1/1" "" -- "2x^2 - 3x = 5"
expect 0 "Solución 1:${tab}2${tab}4/2${tab}2/1
Solución 2:${tab}1${tab}2/2${tab}1/1" "" -- --resolver "(x - 1)(x - 2) = 0"
expect 0 "Solución 1:${tab}2${tab}4/2${tab}2/1
Solución 2:${tab}1${tab}2/2${tab}1/1" "" -- --resolver " 1" "-3 " 2
expect 2 "" "cuadrix: la ecuación no se puede leer: la ecuación es de grado mayor que 2" -- "x³ = 1"
expect 1 "" "Imposible continuar con la operación.
Operación cancelada." -- --resolver 1E-200 1E200 1
expect 2 "" "cuadrix: " -- --resolver 1 2
expect 0 "cuadrix $version" "" -- --version
# Without any display the window is not tried: a Spanish message points to the command line.
expect 1 "" "cuadrix: la ventana necesita una sesión gráfica" --
[[ "$("$cuadrix" 2>&1)" == *"cuadrix --resolver A B C"* ]] \
    || { echo "FAIL: no display"; failures=$((failures + 1)); }
"$cuadrix" --help | grep -q -- "--resolver A B C" || { echo "FAIL: --help"; failures=$((failures + 1)); }
"$cuadrix" --resolver 1 -3 2 --pasos | grep -q "X₁ = 4/2 = 2/1 = 2" \
    || { echo "FAIL: --pasos"; failures=$((failures + 1)); }
"$cuadrix" --resolver 1 -3 2 --latex | grep -q '^\\begin{enumerate}' \
    || { echo "FAIL: --latex"; failures=$((failures + 1)); }

# The manual page documents every option --help lists, as roff writes it (\-\-pasos).
options="$("$cuadrix" --help | grep -o -E -- '(^|[^[:alnum:]-])--?[a-z][a-z-]*' | sed -E 's/^[^-]*//' | sort -u)"
[[ -n "$options" ]] || { echo "FAIL: --help lists no options"; failures=$((failures + 1)); }
for option in $options; do
    grep -q -F -- "${option//-/\\-}" "$manual" \
        || { echo "FAIL: the manual page lacks $option"; failures=$((failures + 1)); }
done

# The command line only reads the settings: nothing is written.
if [[ -n "$(ls -A "$config" | grep -v '^err$')" ]]; then
    echo "FAIL: the command line wrote into the settings directory"
    failures=$((failures + 1))
fi

# Stored options apply; flags override them.
printf '[Valors]\nsimplireal=0\n' >"$config/Cdx.conf"
expect 0 "Solución 1:${tab}2${tab}4/2${tab}
Solución 2:${tab}1${tab}2/2${tab}" "" -- --resolver 1 -3 2
expect 0 "Solución 1:${tab}2${tab}4/2${tab}2/1
Solución 2:${tab}1${tab}2/2${tab}1/1" "" -- --resolver 1 -3 2 --simplificar-real
[[ "$(cat "$config/Cdx.conf")" == $'[Valors]\nsimplireal=0' ]] \
    || { echo "FAIL: the settings file changed"; failures=$((failures + 1)); }

# A pipe named Cdx.conf is never opened (reading it would wait for a writer for ever): the run
# says so and goes on with the defaults, and the pipe stays.
rm -f "$config/Cdx.conf"
mkfifo "$config/Cdx.conf"
got_out="$(timeout 20 "$cuadrix" --resolver 1 -3 2 2>"$config/err")"
got_status=$?
got_err="$(cat "$config/err")"
if [[ "$got_status" != 0 || "$got_out" != "Solución 1:${tab}2${tab}4/2${tab}2/1"*
      || "$got_err" != "cuadrix: «$config/Cdx.conf» no es un archivo normal"* || ! -p "$config/Cdx.conf" ]]; then
    echo "FAIL: a pipe named Cdx.conf: status $got_status, stdout $got_out, stderr $got_err"
    failures=$((failures + 1))
fi
rm -f "$config/Cdx.conf"
# Every write error fails the run with a message; a reader that went away ends it quietly.
for args in "--resolver 1 -3 2" "--help" "--version" "x^2=1"; do
    # shellcheck disable=SC2086
    got_err="$("$cuadrix" $args 2>&1 >/dev/full)"
    got_status=$?
    [[ $got_status == 1 && "$got_err" == "cuadrix: no se pudo escribir la salida"* ]] \
        || { echo "FAIL: cuadrix $args > /dev/full: $got_status, $got_err"; failures=$((failures + 1)); }
done
got_err="$(yes "1 -3 2" | head -n 200000 | "$cuadrix" --lote 2>&1 >/dev/full)"
[[ $? == 1 && "$got_err" == "cuadrix: no se pudo escribir la salida"* ]] \
    || { echo "FAIL: --lote > /dev/full: $got_err"; failures=$((failures + 1)); }
yes "1 -3 2" | head -n 200000 | "$cuadrix" --lote --simplificar-real 2>"$config/err" | head -n 1 >"$config/first"
statuses=("${PIPESTATUS[@]}")
[[ "$(cat "$config/first")" == "1${tab}ok${tab}2${tab}4/2${tab}2/1${tab}1${tab}2/2${tab}1/1" && ! -s "$config/err" \
   && ${statuses[2]} == 1 ]] \
    || { echo "FAIL: --lote | head: ${statuses[*]}, $(cat "$config/err")"; failures=$((failures + 1)); }

# Batch solving: a seeded file of coefficient lines, equation texts, comments, blank lines
# and lines that fail, solved on four threads, gives line by line what single runs give.
batch="$config/lote.txt"
RANDOM=26
for ((i = 0; i < 120; ++i)); do
    case $((RANDOM % 8)) in
    0) echo "$((RANDOM % 19 - 9)) $((RANDOM % 41 - 20)) $((RANDOM % 41 - 20))" ;;
    1) echo "$((RANDOM % 9 + 1))${sep}$((RANDOM % 10)) $((RANDOM % 41 - 20)) $((RANDOM % 41 - 20)) $((RANDOM % 7 - 3))" ;;
    2) echo "$((RANDOM % 9 + 1))x^2 - $((RANDOM % 20))x = $((RANDOM % 20 - 10))" ;;
    3) echo "(x + $((RANDOM % 10)))(x - $((RANDOM % 10)))" ;;
    4) echo "  # un comentario"; echo "" ;;
    5) echo "1 $((RANDOM % 3 - 1)) $((RANDOM % 20 + 1))" ;;
    6) echo "0,1x² = 0${sep}3x − 0${sep}$((RANDOM % 10))" ;;
    *) case $((RANDOM % 5)) in
       0) echo "1 abc 2" ;; 1) echo "x^3 = 1" ;; 2) echo "0 1 1" ;; 3) echo "1 1E200 1" ;;
       *) echo "1 2" ;; esac ;;
    esac
done >"$batch"
"$cuadrix" --lote "$batch" --hilos 4 >"$config/lote.out" 2>"$config/lote.err"
batch_status=$?
expected_status=0
number=0
: >"$config/lote.expected"
while IFS= read -r line; do
    number=$((number + 1))
    trimmed="${line#"${line%%[![:space:]]*}"}"
    [[ -z "$trimmed" || "$trimmed" == \#* ]] && continue
    if [[ "$line" == *[xX=]* ]]; then
        single_out="$("$cuadrix" --resolver "$line" 2>"$config/single.err")"
    else
        # shellcheck disable=SC2086
        single_out="$("$cuadrix" --resolver $line 2>"$config/single.err")"
    fi
    single_status=$?
    if ((single_status == 0)); then
        record="$number${tab}ok${tab}$(printf '%s\n' "$single_out" | sed 's/^Solución [12]:\t//' | paste -sd "$tab")"
    elif ((single_status == 1)); then
        record="$number${tab}fallo${tab}$(paste -sd ' ' "$config/single.err")"
    else
        record="$number${tab}error${tab}$(head -n 1 "$config/single.err" | sed 's/^cuadrix: //')"
    fi
    # The batch's own message for a line without three or four coefficients.
    if [[ "$line" == "1 2" ]]; then
        record="$number${tab}error${tab}la línea necesita los coeficientes A B C y, si se quiere, D, o una ecuación"
        single_status=2
    fi
    ((single_status > expected_status)) && expected_status=$single_status
    printf '%s\n' "$record" >>"$config/lote.expected"
done <"$batch"
if ! diff "$config/lote.expected" "$config/lote.out" >"$config/lote.diff" || [[ -s "$config/lote.err" ]]; then
    echo "FAIL: --lote differs from single runs:"
    head -n 20 "$config/lote.diff"
    failures=$((failures + 1))
fi
[[ $batch_status == "$expected_status" && $expected_status == 2 ]] \
    || { echo "FAIL: --lote exits $batch_status, expected $expected_status"; failures=$((failures + 1)); }
# The same from standard input, as JSON Lines: one object per record, in the same order.
"$cuadrix" --lote - --formato json --hilos 3 <"$batch" >"$config/lote.json"
[[ $? == 2 && "$(cut -f 1,2 "$config/lote.out")" == "$(sed -E 's/^\{"linea":([0-9]+),"estado":"([a-z]+)".*/\1\t\2/' "$config/lote.json")" ]] \
    || { echo "FAIL: --formato json"; failures=$((failures + 1)); }
if command -v python3 >/dev/null; then
    python3 -c 'import json, sys; [json.loads(l) for l in open(sys.argv[1])]' "$config/lote.json" \
        || { echo "FAIL: --formato json is not JSON Lines"; failures=$((failures + 1)); }
fi
grep -q -F '"coeficientes":{"a":"1/10","b":"-3/10"' "$config/lote.json" \
    || { echo "FAIL: --formato json lacks the exact coefficients"; failures=$((failures + 1)); }
# The exit statuses of whole batches.
printf '1 -3 2\n# nada\n\nx^2 = 4\n' | "$cuadrix" --lote >/dev/null
[[ $? == 0 ]] || { echo "FAIL: --lote of solved lines"; failures=$((failures + 1)); }
printf '1 -3 2\n1E-200 1E200 1\n' | "$cuadrix" --lote --no-simplificar-compleja >/dev/null
[[ $? == 1 ]] || { echo "FAIL: --lote with a failed run"; failures=$((failures + 1)); }
printf '1 1E200 1\nx^3\n' | "$cuadrix" --lote >/dev/null
[[ $? == 2 ]] || { echo "FAIL: --lote with an unreadable line"; failures=$((failures + 1)); }
expect 2 "" "cuadrix: no se puede abrir «$config/falta.txt»" -- --lote "$config/falta.txt"
expect 2 "" "cuadrix: --formato admite tsv o json" -- --lote --formato xml

# The completion offers every option --help lists, --formato's values and files after --lote.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _cuadrix; printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$completion" "$@"
}
offered="$(complete_words cuadrix -)"
for option in $options; do
    grep -q -x -F -- "$option" <<<"$offered" \
        || { echo "FAIL: the completion lacks $option"; failures=$((failures + 1)); }
done
[[ "$(complete_words cuadrix --formato "" | sort | paste -sd ' ')" == "json tsv" ]] \
    || { echo "FAIL: the completion of --formato"; failures=$((failures + 1)); }
grep -q -x -F "$batch" <<<"$(complete_words cuadrix --lote "$config/lo")" \
    || { echo "FAIL: the completion of --lote's file"; failures=$((failures + 1)); }
# A name with a blank is one word; "--formato=" reaches the completion split at the "=".
: >"$config/mi lote.txt"
grep -q -x -F "$config/mi lote.txt" <<<"$(complete_words cuadrix --lote "$config/mi")" \
    || { echo "FAIL: the completion of a file name with a blank"; failures=$((failures + 1)); }
rm -f "$config/mi lote.txt"
[[ "$(complete_words cuadrix --formato = "" | sort | paste -sd ' ')" == "json tsv" ]] \
    || { echo "FAIL: the completion of --formato="; failures=$((failures + 1)); }

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "command line session passed ($loc)"
