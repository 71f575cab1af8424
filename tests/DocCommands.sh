#!/bin/sh
# DocCommands.sh GAMEHOST SOURCE PAGE BLOCK: runs the sample commands of PAGE's BLOCKth sh block
# (a Markdown file's, counted from 1) as a reader would, from a scratch folder that sees the
# checkout's data/ as its own: the lines that start with build/release/host/gamehost, a line
# ending in '\' joined to the next, in order, with GAMEHOST standing in for the program. Each must
# end with status 0. A command ending in '&' runs in the background until a line 'wait' or the
# block's end; a background server given a port is moved to a free one, and the later commands'
# 127.0.0.1:PORT follow it.
set -u
program="$1"
source="$2"
page="$3"
block="$4"
work="$(mktemp -d)"
pids=""
cleanup() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
ln -s "$source/data" "$work/data"

# A reader's commands: the block's lines, continuations joined, one a line.
awk -v block="$block" '
    /^```/ { inside = !inside && $0 == "```sh"; blocks += inside; next }
    !inside || blocks != block { next }
    { line = held $0; held = "" }
    line ~ /\\$/ { held = substr(line, 1, length(line) - 1); next }
    { print line }
' "$page" >"$work/commands"

count=0
failed=0
ports=""
# fail COMMAND STATUS OUTPUT: reports a command that did not end with status 0.
fail() {
    echo "$page: status $2 from: $1"
    tail -n 30 "$3"
    failed=1
}
# collect: waits for the background commands and judges each.
collect() {
    for job in $(ls "$work"/job-*.pid 2>/dev/null); do
        pid="$(cat "$job")"
        wait "$pid"
        status=$?
        base="${job%.pid}"
        [ "$status" -eq 0 ] || fail "$(cat "$base.command")" "$status" "$work/out-${base##*-}"
        rm -f "$job"
    done
    pids=""
}
while IFS= read -r line; do
    case "$line" in
    wait) collect; continue ;;
    build/release/host/gamehost*) ;;
    *) continue ;;
    esac
    count=$((count + 1))
    command="\"\$GAMEHOST\"${line#build/release/host/gamehost}"
    for pair in $ports; do
        command="$(printf '%s' "$command" | sed "s/127\.0\.0\.1:${pair%%=*}\b/127.0.0.1:${pair#*=}/g")"
    done
    out="$work/out-$count"
    case "$command" in
    *'&')
        command="${command%&}"
        asked="$(printf '%s' "$command" | sed -n 's/.*--port \([1-9][0-9]*\).*/\1/p')"
        [ -n "$asked" ] && command="$(printf '%s' "$command" | sed "s/--port $asked/--port 0/")"
        (cd "$work" && GAMEHOST="$program" exec timeout -k 5 240 sh -c "exec $command") \
            >"$out" 2>&1 &
        pid=$!
        pids="$pids $pid"
        echo "$pid" >"$work/job-$count.pid"
        echo "$line" >"$work/job-$count.command"
        if [ -n "$asked" ]; then
            port=""
            tries=0
            while [ -z "$port" ] && [ "$tries" -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
                sleep 0.1
                tries=$((tries + 1))
                port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$out")"
            done
            [ -n "$port" ] || { fail "$line" "no listening line" "$out"; break; }
            ports="$ports $asked=$port"
        fi
        ;;
    *)
        (cd "$work" && GAMEHOST="$program" timeout -k 5 240 sh -c "exec $command") \
            >"$out" 2>&1 </dev/null
        status=$?
        [ "$status" -eq 0 ] || fail "$line" "$status" "$out"
        ;;
    esac
done <"$work/commands"
collect
[ "$count" -gt 0 ] || { echo "$page: no sample command in sh block $block"; exit 1; }
[ "$failed" -eq 0 ] || exit 1
echo "$page, sh block $block: $count sample commands, each status 0"
