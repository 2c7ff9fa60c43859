#!/usr/bin/env bash
# The built program on the command line, as a shell script uses it: no display, the given
# locale, a settings directory of its own. Checks what it prints and how it exits.
# Usage: command_line_session.sh <cuadrix> <locale> <version> <manual page>
set -uo pipefail
cuadrix="$1"
loc="$2"
version="$3"
manual="$4"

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
expect 2 "" "Texto numérico 2 no válido." -- --resolver 1 abc 2
expect 2 "" "Valor introducido elevado al cuadrado no válido." -- --resolver 0 1 1
expect 1 "" "Imposible continuar con la operación.
Operación cancelada." -- --resolver 1 1E200 1
expect 2 "" "cuadrix: " -- --resolver 1 2
expect 0 "cuadrix $version" "" -- --version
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

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "command line session passed ($loc)"
