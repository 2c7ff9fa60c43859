# Sourced by the desktop sessions. Quits the program (pid in $pid, output in $work/out.log)
# with Ctrl+S answering Yes, checks that it ended cleanly, and defines `expect KEY VALUE` on
# what the exit command stored. Needs the session's `fail`.

quit_answering_yes() {
    xdotool key --delay 60 ctrl+s
    local dialog
    dialog=$(timeout 10 xdotool search --sync --name '^Salir$' | head -n 1) || fail "no exit question"
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
    xdotool key Return

    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after Yes"
    # The program ends of itself, so its status (and, in a sanitizer build, the leak check made
    # at exit) counts.
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || fail "the program ended with status $status"
    grep -q -e 'runtime error:' -e '^==[0-9]*==ERROR: ' "$work/out.log" \
        && fail "a sanitizer report"

    store=$XDG_CONFIG_HOME/Cdx.conf
    [ -f "$store" ] || fail "nothing stored"
}

stored_value() { sed -n "s/^$1=\"\{0,1\}\([^\"]*\)\"\{0,1\}\$/\1/p" "$store"; }

expect() {
    local got
    got=$(stored_value "$1")
    [ "$got" = "$2" ] || fail "$1 is '$got', expected '$2' (store: $(tr '\n' ' ' <"$store"))"
}
