#!/usr/bin/env bash
# Network sessions over the tests' bad network (udp_relay), too long for the test run: each sweep
# prints one line a session and what it shows. Run by hand after a change to the link, the door
# or the end:
#   scripts/link-sweeps.sh [cut|load|lossy|worlds|slow|crowd|link|acks|deaths|busy|ends]...
#   (the first four if none)
# cut:    the pack, the second client's link cut 14 s from 1.7-1.9 s after it starts, both ways,
#         only its own way (up) and only the server's (down), eight seeds each: every machine 0,
#         one digest.
# load:   the village with 5,000 more jackals, a third client while the two load (held still 6 s
#         after their welcome): no place given.
# lossy:  four level sessions side by side on two cores (their relays too), each client at 33% loss
#         and 300 ms each way: every machine 0, one digest a session.
# worlds: a level client at a pack server is refused at the welcome, status 4.
# slow:   two sessions of the village with 9,900 more jackals side by side on one core (CORE, 3 by
#         default), --ms 33, a client each: when it joined, whether it plays 60 s on, and each
#         server's error lines but the monsters'.
# crowd:  the village for fifteen clients, client i losing 20% + 13% (i-1)/14 each way, 100-300 ms:
#         every machine 0, one digest, the server's mean frame.
# link:   the village with 9,900 more jackals, one client direct and one through a relay of
#         64 KiB/s each way with a 32 KiB queue, and beside it 256 KiB/s with 52 KiB (a router's:
#         headers counted, tail drop): the share of what the server sent the slow client that its
#         queue dropped, what it dropped and forwarded, when the slow client joined, how many of
#         the monster deaths the direct client printed it printed and how late at most, or that it
#         was told too slow and how long after it joined; the server's memory as it joined and
#         at most while it played; statuses, digests, the server's mean frame. With CORES (a
#         taskset list) every machine of both sessions runs on those cores.
# acks:   the village for five clients, each through a relay of its own: one clean, one whose
#         acknowledgements are all lost from 4 s on, one whose acknowledgements arrive 300-500 ms
#         late, and at 400-600 ms each way one losing 30% each way from 3 s for 10 s and one never:
#         what each was sent, whom the server let go and why; statuses, digests.
# deaths: the village at difficulties 1 and 2 at seeds 13, 22, 24 and 1 to 5, a server and two
#         clients, each client through a relay of its own at 100-400 ms each way losing a quarter,
#         two sessions on each of cores 0 and 1: every machine 0, one digest, and what each
#         client's hero's deaths cost him.
# busy:   two level sessions on each core of CORES (3,4 by default) at once, at difficulties 1 and
#         2, each client behind a relay of its own, 50-300 ms each way, a fifth lost, the relays on
#         those cores too: every machine 0, one digest a session, no client let go.
# ends:   the village at difficulties 0 to 2, a server and two clients, each client behind a relay
#         of its own at 100-400 ms each way losing LOSS% (25 by default), two sessions on each
#         core of CORES (2,3 by default), the relays on those cores too, ROUNDS times (1 by
#         default); then on each core a server for one client whose route never ends, behind such
#         a relay. A line a session: statuses, digests, clients told lost, lines of the game after
#         any machine's summary, the longest a client's goodbye took to be heard after its end,
#         whom the server let go, whether it printed its summary.
# GAMEHOST and RELAY name the programs (by default the Release host and the check build's relay);
# KEEP=1 keeps every machine's output.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HOST="${GAMEHOST:-$ROOT/build/release/host/gamehost}"
RELAY="${RELAY:-$ROOT/build/check/tests/udp_relay}"
DB="$ROOT/data/database"
work="$(mktemp -d)"
started=()
# A stamped machine runs in a subshell of its own: its programs go with it.
cleanup() {
    for pid in "${started[@]}"; do
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    if [[ -n "${KEEP:-}" ]]; then echo "kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# port_of FILE: the port its program printed it listens on, once it has (a server of a big level
# loads it first); its lines may be stamped.
port_of() {
    local port=""
    for _ in $(seq 3600); do
        port="$(sed -n 's/^\([0-9.]* \)\?\(listening\|relay\) on 127.0.0.1://p' "$1" 2>/dev/null)"
        [[ -n "$port" ]] && break
        sleep 0.05
    done
    echo "$port"
}

# digests DIR: how many different end digests its machines printed.
digests() {
    cat "$1"/*.out | sed -n 's/^end: digest //p' | sort -u | wc -l
}

# session DIR CUT WAY SEED [server options...]: a server for two, one client direct and one
# through a relay that cuts its link CUT (AT-LENGTH, or "" for none) the WAY given.
session() {
    local dir="$1" cut="$2" way="$3" seed="$4"
    shift 4
    mkdir -p "$dir"
    "$HOST" --db "$DB" --role server --port 0 --clients 2 "$@" >"$dir/server.out" \
        2>"$dir/server.err" &
    local server=$!
    started+=("$server")
    local port
    port="$(port_of "$dir/server.out")"
    local relay_options=(--target "$port" --seed "$seed")
    [[ -n "$cut" ]] && relay_options+=(--cut "$cut" --cut-way "$way")
    "$RELAY" "${relay_options[@]}" >"$dir/relay.log" 2>&1 &
    local relay=$!
    started+=("$relay")
    local through
    through="$(port_of "$dir/relay.log")"
    "$HOST" --db "$DB" --role client --connect "127.0.0.1:$port" "${SCENARIO[@]}" \
        >"$dir/a.out" 2>"$dir/a.err" &
    local a=$!
    "$HOST" --db "$DB" --role client --connect "127.0.0.1:$through" "${SCENARIO[@]}" \
        >"$dir/b.out" 2>"$dir/b.err" &
    local b=$!
    local status=()
    for pid in "$server" "$a" "$b"; do
        wait "$pid" && status+=(0) || status+=($?)
    done
    kill "$relay" 2>/dev/null || true
    wait "$relay" || true
    echo "${status[*]} digests $(digests "$dir"), relay $(sed -n 's/^relay: //p' "$dir/relay.log")"
}

cut_sweep() {
    SCENARIO=(--scenario pack)
    # Four sessions at a time.
    for way in both up down; do
        for half in 0 4; do
            for seed in $((half + 1)) $((half + 2)) $((half + 3)) $((half + 4)); do
                local at=$((1700 + (seed - 1) * 25))
                local dir="$work/cut-$way-$seed"
                (
                    result="$(session "$dir" "$at-14000" "$way" "$seed" --scenario pack)"
                    echo "cut $way seed $seed at $at ms: statuses $result" \
                        "$(cat "$dir"/*.err | sort -u | paste -sd'|' -)"
                ) &
            done
            wait
        done
    done
}

# crowd LEVEL JACKALS: the village with that many more jackals, east of it, and its routes.
crowd() {
    local level="$1" name="${1%.lvl}"
    cp "$DB/Levels/Village.lvl" "$level"
    for route in route client1.route client2.route; do
        cp "$DB/Levels/Village.$route" "$name.$route"
    done
    for i in $(seq 0 $(($2 - 1))); do
        echo "Records/Creatures/Monster/Village/PackJackal.dbr 1 $((150 + i % 20)) 0 $((i / 20 % 80 - 40)) 270 - -"
    done >>"$level"
}

load_sweep() {
    local level="$work/crowd.lvl"
    crowd "$level" 5000
    local dir="$work/load"
    mkdir -p "$dir"
    "$HOST" --db "$DB" --role server --port 0 --clients 2 --level "$level" >"$dir/server.out" \
        2>"$dir/server.err" &
    started+=($!)
    local port
    port="$(port_of "$dir/server.out")"
    local loading=()
    for client in a b; do
        "$HOST" --db "$DB" --role client --connect "127.0.0.1:$port" --level "$level" \
            >"$dir/$client.out" 2>"$dir/$client.err" &
        loading+=($!)
        started+=($!)
    done
    # Both welcomed, then held still 6 s as a long load would, without a word.
    for client in a b; do
        for _ in $(seq 600); do
            grep -q "^joined as host" "$dir/$client.out" && break
            sleep 0.05
        done
    done
    kill -STOP "${loading[@]}"
    sleep 6
    "$HOST" --db "$DB" --role client --connect "127.0.0.1:$port" --level "$level" \
        >"$dir/c.out" 2>"$dir/c.err" &
    local third=$!
    sleep 2
    kill -CONT "${loading[@]}"
    local status=0
    wait "$third" || status=$?
    echo "load: third client status $status: $(tail -1 "$dir/c.err")"
    echo "load: places given: $(grep -c "gave its place" "$dir/server.err" || true)," \
        "joined: $(grep -c "joined: player" "$dir/server.out" || true)"
}

# relayed DIR CORES SEED IMPAIR [server options...]: a level server for two on CORES, each
# client behind a relay of its own (IMPAIR its options, the seed SEED) on CORES too; prints the
# statuses, server first.
relayed() {
    local dir="$1" cores="$2" seed="$3" impair="$4"
    shift 4
    mkdir -p "$dir"
    taskset -c "$cores" "$HOST" --db "$DB" --role server --port 0 --clients 2 "$@" \
        >"$dir/server.out" 2>"$dir/server.err" &
    local server=$! port status=() clients=() relays=()
    port="$(port_of "$dir/server.out")"
    for client in a b; do
        # shellcheck disable=SC2086
        taskset -c "$cores" "$RELAY" --target "$port" --seed "$seed" $impair \
            >"$dir/relay-$client.log" 2>&1 &
        relays+=($!)
        local through
        through="$(port_of "$dir/relay-$client.log")"
        taskset -c "$cores" "$HOST" --db "$DB" --role client --connect "127.0.0.1:$through" \
            >"$dir/$client.out" 2>"$dir/$client.err" &
        clients+=($!)
    done
    for pid in "$server" "${clients[@]}"; do
        wait "$pid" && status+=(0) || status+=($?)
    done
    kill "${relays[@]}" 2>/dev/null || true
    echo "${status[*]}"
}

lossy_sweep() {
    local pids=()
    for run in 1 2 3 4; do
        (
            local dir="$work/lossy-$run" statuses
            statuses="$(relayed "$dir" 0,1 "$run" "--loss 33 --delay 300-300")"
            echo "lossy $run: statuses $statuses digests $(digests "$dir")" \
                "$(cat "$dir"/*.err | sort -u | paste -sd'|' -)"
        ) &
        pids+=($!)
    done
    wait "${pids[@]}"
}

# deaths_session DIR DIFFICULTY SEED CORE: the village, its two clients each behind a lossy relay.
deaths_session() {
    local dir="$1" difficulty="$2" seed="$3" core="$4" statuses
    statuses="$(relayed "$dir" "$core" "$seed" "--loss 25 --delay 100-400" \
        --difficulty "$difficulty" --seed "$seed")"
    local lost=""
    for client in a b; do
        lost+=" $client $(sed -n 's/.*experience lost: \([0-9]*\),.*/\1/p' "$dir/$client.out" |
            paste -sd, -)"
    done
    echo "deaths difficulty $difficulty seed $seed: statuses $statuses" \
        "digests $(digests "$dir"), lost:$lost $(cat "$dir"/*.err | sort -u | paste -sd'|' -)"
}

deaths_sweep() {
    for difficulty in 1 2; do
        for seeds in "13 22 24 1" "2 3 4 5"; do
            local cores=(0 0 1 1) i=0
            for seed in $seeds; do
                deaths_session "$work/deaths-$difficulty-$seed" "$difficulty" "$seed" \
                    "${cores[i]}" &
                i=$((i + 1))
            done
            wait
        done
    done
}

busy_sweep() {
    local cores pids=() session=0
    IFS=, read -r -a cores <<<"${CORES:-3,4}"
    for core in "${cores[@]}"; do
        for difficulty in 1 2; do
            session=$((session + 1))
            (
                local dir="$work/busy-$session" statuses
                statuses="$(relayed "$dir" "$core" "$session" "--loss 20 --delay 50-300" \
                    --difficulty "$difficulty" --seed "$session")"
                echo "busy $session (core $core, difficulty $difficulty): statuses $statuses" \
                    "digests $(digests "$dir"), clients let go at the end" \
                    "$(grep -c "dropped: its route\|dropped: its part" "$dir/server.err" || true);" \
                    "$(cat "$dir"/*.err | sort -u | head -3 | paste -sd'|' -)"
            ) &
            pids+=($!)
        done
    done
    wait "${pids[@]}"
}

# ends_session DIR CORE SEED DIFFICULTY CLIENTS [ROUTE]: the village as DIR/ends.lvl, its server
# for CLIENTS clients on CORE, each client behind a relay of its own at 100-400 ms each way losing
# LOSS%, on CORE too, every machine's lines stamped; ROUTE (printf's escapes), when given, is
# every client's route. Prints the session's line.
ends_session() {
    local dir="$1" core="$2" seed="$3" difficulty="$4" count="$5" route="${6:-}"
    mkdir -p "$dir"
    cp "$DB/Levels/Village.lvl" "$dir/ends.lvl"
    cp "$DB/Levels/Village.route" "$dir/ends.route"
    for i in $(seq 1 "$count"); do
        if [[ -n "$route" ]]; then
            printf '%b' "$route" >"$dir/ends.client$i.route"
        else
            cp "$DB/Levels/Village.client$i.route" "$dir/ends.client$i.route"
        fi
    done
    (
        taskset -c "$core" "$HOST" --db "$DB" --role server --port 0 --clients "$count" \
            --level "$dir/ends.lvl" --seed "$seed" --difficulty "$difficulty" \
            2>"$dir/server.err" | stamp >"$dir/server.out"
        exit "${PIPESTATUS[0]}"
    ) &
    local server=$! port status=() clients=() relays=()
    port="$(port_of "$dir/server.out")"
    for i in $(seq 1 "$count"); do
        taskset -c "$core" "$RELAY" --target "$port" --seed "$((10 * seed + i))" --loss "${LOSS:-25}" \
            --delay 100-400 >"$dir/relay-$i.log" 2>&1 &
        relays+=($!)
        local through
        through="$(port_of "$dir/relay-$i.log")"
        (
            taskset -c "$core" "$HOST" --db "$DB" --role client --connect "127.0.0.1:$through" \
                --level "$dir/ends.lvl" 2>"$dir/c$i.err" | stamp >"$dir/c$i.out"
            exit "${PIPESTATUS[0]}"
        ) &
        clients+=($!)
    done
    for pid in "$server" "${clients[@]}"; do
        wait "$pid" && status+=(0) || status+=($?)
    done
    kill "${relays[@]}" 2>/dev/null || true
    echo "statuses ${status[*]} digests $(cat "$dir"/*.out | sed -n 's/^[0-9.]* end: digest //p' |
        sort -u | wc -l), told lost $(grep -c "^[0-9.]* host [0-9]* lost: " "$dir/server.out" || true)," \
        "$(awk '
            FNR == 1 { after = 0 }
            $2 == "summary:" { after = 1; next }
            after && ($2 ~ /^\[/ || $2 == "monster" || $2 == "item") { ++game }
            FILENAME !~ /server.out$/ && $2 == "joined" { host[FILENAME] = $5 }
            FILENAME !~ /server.out$/ && $2 == "end:" && $3 == "digest" { ended[host[FILENAME]] = $1 }
            FILENAME ~ /server.out$/ && $2 == "host" && $4 == "left" { left[$3] = $1 }
            END {
                for (h in ended) if ((h in left) && left[h] - ended[h] > slowest) slowest = left[h] - ended[h]
                printf "game lines after a summary %d, goodbyes heard within %.1f s of the end", game, slowest
            }' "$dir"/c*.out "$dir/server.out")," \
        "summary $(grep -c " summary: " "$dir/server.out" || true);" \
        "$(sed -n 's/^.*ConnectionManager: \(host [0-9]* dropped: .*\)$/\1/p' "$dir/server.err" |
            paste -sd'|' -) $(cat "$dir"/*.err | grep -v "dropped: its" | sort -u | head -3 |
            paste -sd'|' -)"
}

ends_sweep() {
    local cores session=0
    IFS=, read -r -a cores <<<"${CORES:-2,3}"
    for _ in $(seq "${ROUNDS:-1}"); do
        local pids=()
        for core in "${cores[@]}"; do
            for _ in 1 2; do
                session=$((session + 1))
                (
                    local difficulty=$((session % 3))
                    echo "ends $session (core $core, difficulty $difficulty):" \
                        "$(ends_session "$work/ends-$session" "$core" "$session" "$difficulty" 2)"
                ) &
                pids+=($!)
            done
        done
        wait "${pids[@]}"
        pids=()
        for core in "${cores[@]}"; do
            session=$((session + 1))
            (
                echo "ends $session, one client never done (core $core):" \
                    "$(ends_session "$work/ends-$session" "$core" "$session" 1 1 \
                        '1 click @Leader\n100000 hold\n')"
            ) &
            pids+=($!)
        done
        wait "${pids[@]}"
    done
}

# playing DIR: whether its client is in and has not left (or ended badly), its server lost no one.
playing() {
    grep -q "^host 1 joined: player" "$1/server.out" &&
        ! grep -q "lost\|dropped" "$1/server.out" "$1/server.err" &&
        ! grep -q "^gamehost: " "$1/a.err"
}

slow_sweep() {
    local level="$work/slow.lvl"
    crowd "$level" 9900
    local pids=()
    for run in 1 2; do
        (
            local dir="$work/slow-$run"
            mkdir -p "$dir"
            taskset -c "${CORE:-3}" "$HOST" --db "$DB" --role server --port 0 --clients 1 \
                --level "$level" --ms 33 >"$dir/server.out" 2>"$dir/server.err" &
            local server=$!
            local port
            port="$(port_of "$dir/server.out")"
            taskset -c "${CORE:-3}" "$HOST" --db "$DB" --role client --connect "127.0.0.1:$port" \
                --level "$level" --ms 33 >"$dir/a.out" 2>"$dir/a.err" &
            local client=$!
            local joined=0
            while ((joined < 300)) && kill -0 "$client" 2>/dev/null &&
                ! grep -q "^host 1 joined: player" "$dir/server.out"; do
                sleep 1
                joined=$((joined + 1))
            done
            sleep 60
            local state="not playing"
            playing "$dir" && state=playing
            kill "$server" "$client" 2>/dev/null || true
            wait "$server" "$client" 2>/dev/null || true
            echo "slow $run: joined after ${joined} s, $state 60 s on, server error lines" \
                "$(grep -vc "PickRandomPointInVicinity" "$dir/server.err")," \
                "$(cat "$dir"/*.err | grep -v PickRandomPointInVicinity | sort -u | head -5 |
                    paste -sd'|' -)"
        ) &
        pids+=($!)
    done
    wait "${pids[@]}"
}

# crowd: the village for fifteen clients, client i through a relay losing 20% + 13% (i-1)/14 each
# way, 100-300 ms: every machine 0, one digest, the server's mean frame.
# village DIR NAME N: the village as DIR/NAME.lvl with a route for each of N clients, and its
# server for them started: sets the caller's `server` and `port`.
village() {
    local dir="$1" name="$2"
    mkdir -p "$dir"
    cp "$DB/Levels/Village.lvl" "$dir/$name.lvl"
    cp "$DB/Levels/Village.route" "$dir/$name.route"
    for i in $(seq 1 "$3"); do
        cp "$DB/Levels/Village.client$((i < 2 ? 1 : 2)).route" "$dir/$name.client$i.route"
    done
    "$HOST" --db "$DB" --role server --port 0 --clients "$3" --level "$dir/$name.lvl" \
        >"$dir/server.out" 2>"$dir/server.err" &
    server=$!
    started+=("$server")
    port="$(port_of "$dir/server.out")"
}

crowd_sweep() {
    local dir="$work/crowd" level="$work/crowd/crowd15.lvl" server port
    village "$dir" crowd15 15
    local clients=()
    for i in $(seq 1 15); do
        "$RELAY" --target "$port" --seed "$i" --loss $((20 + 13 * (i - 1) / 14)) \
            --delay 100-300 >"$dir/relay-$i.log" 2>&1 &
        started+=($!)
        local through
        through="$(port_of "$dir/relay-$i.log")"
        "$HOST" --db "$DB" --role client --connect "127.0.0.1:$through" --level "$level" \
            >"$dir/c$i.out" 2>"$dir/c$i.err" &
        clients+=($!)
    done
    local status=()
    for pid in "$server" "${clients[@]}"; do
        wait "$pid" && status+=(0) || status+=($?)
    done
    echo "crowd: statuses ${status[*]} digests $(digests "$dir"), server" \
        "$(grep "^frame cost" "$dir/server.out")," \
        "$(grep "^messages" "$dir/server.out")" \
        "$(cat "$dir"/*.err | sort -u | head -5 | paste -sd'|' -)"
}

acks_sweep() {
    local dir="$work/acks" level="$work/acks/acks.lvl" server port
    village "$dir" acks 5
    local ways=("" "--cut 4000-600000 --cut-way acks" "--ack-delay 300-500"
        "--delay 400-600 --loss 30 --lossy 3000-10000" "--delay 400-600")
    local clients=() relays=() status=()
    for i in 1 2 3 4 5; do
        # shellcheck disable=SC2086
        "$RELAY" --target "$port" --seed "$i" ${ways[i - 1]} >"$dir/relay-$i.log" 2>&1 &
        relays+=($!)
        started+=($!)
        local through
        through="$(port_of "$dir/relay-$i.log")"
        "$HOST" --db "$DB" --role client --connect "127.0.0.1:$through" --level "$level" \
            >"$dir/c$i.out" 2>"$dir/c$i.err" &
        clients+=($!)
        # Each joins before the next, so that client i is host i.
        for _ in $(seq 200); do
            grep -q "^host $i joined" "$dir/server.out" && break
            sleep 0.05
        done
    done
    for pid in "$server" "${clients[@]}"; do
        wait "$pid" && status+=(0) || status+=($?)
    done
    kill "${relays[@]}" 2>/dev/null || true
    wait "${relays[@]}" 2>/dev/null || true
    local sent=()
    for i in 1 2 3 4 5; do
        sent+=("$(sed -n 's/^relay: .*, \([0-9]*\) to the clients;.*$/\1/p' "$dir/relay-$i.log" |
            awk '{ printf "%.0f", $1 / 1024 }')")
    done
    echo "acks: statuses ${status[*]} digests $(digests "$dir"), KiB sent: clean ${sent[0]}," \
        "never acknowledging ${sent[1]}, late ${sent[2]}, lossy 10 s ${sent[3]}, never lossy" \
        "${sent[4]}; $(sed -n 's/^.*ConnectionManager: \(host [0-9]* dropped: .*\)$/\1/p' \
            "$dir/server.out" "$dir/server.err" | paste -sd'|' -)"
}

# stamp: each line, after the wall time it was read at.
stamp() {
    local line
    while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done
}

# sample_memory PID FILE: the resident memory of PID's gamehost (PID itself or a child), in KiB,
# after the wall time it was read at, twice a second while it runs.
sample_memory() {
    local pid="$1" child
    for _ in $(seq 100); do
        for child in "$pid" $(pgrep -P "$pid" || true); do
            [[ "$(cat "/proc/$child/comm" 2>/dev/null)" == gamehost ]] && pid="$child" && break 2
        done
        sleep 0.05
    done
    while [[ -r "/proc/$pid/status" ]]; do
        sed -n "s/^VmRSS:[[:space:]]*\([0-9]*\) kB$/$EPOCHREALTIME \1/p" "/proc/$pid/status" 2>/dev/null
        sleep 0.5
    done >"$2"
}

# link_session DIR RATE QUEUE LEVEL: client a direct, b through a relay of RATE KiB/s each way
# with a QUEUE KiB queue; every machine's lines stamped, the server's memory sampled.
link_session() {
    local dir="$1" rate="$2" queue="$3" level="$4" pin=()
    [[ -n "${CORES:-}" ]] && pin=(taskset -c "$CORES")
    mkdir -p "$dir"
    (
        "${pin[@]}" "$HOST" --db "$DB" --role server --port 0 --clients 2 --level "$level" \
            2>"$dir/server.err" | stamp >"$dir/server.out"
        exit "${PIPESTATUS[0]}"
    ) &
    local server=$!
    started+=("$server")
    sample_memory "$server" "$dir/server.rss" &
    local port
    port="$(port_of "$dir/server.out")"
    "${pin[@]}" "$RELAY" --target "$port" --rate "$rate" --queue "$queue" >"$dir/relay.log" 2>&1 &
    local relay=$!
    started+=("$relay")
    local through
    through="$(port_of "$dir/relay.log")"
    local start="$EPOCHREALTIME" clients=() status=()
    for client in a:"$port" b:"$through"; do
        (
            "${pin[@]}" "$HOST" --db "$DB" --role client --connect "127.0.0.1:${client#*:}" \
                --level "$level" \
                2>"$dir/${client%%:*}.err" | stamp >"$dir/${client%%:*}.out"
            exit "${PIPESTATUS[0]}"
        ) &
        clients+=($!)
        started+=($!)
    done
    for pid in "$server" "${clients[@]}"; do
        wait "$pid" && status+=(0) || status+=($?)
    done
    kill "$relay" 2>/dev/null || true
    wait "$relay" || true
    local ends
    ends="$(cat "$dir"/*.out | sed -n 's/^\([0-9.]* \)\?end: digest //p' | sort -u | wc -l)"
    local counts share
    counts="$(sed -n 's/^relay: //p' "$dir/relay.log")"
    # Of the datagrams to the slow client, the share its queue dropped.
    share="$(echo "$counts" |
        sed -n 's/^.*to the clients \([0-9]*\) forwarded, \([0-9]*\) .*$/\1 \2/p' |
        awk '{ printf "%.1f", ($1 + $2 > 0 ? 100 * $2 / ($1 + $2) : 0) }')"
    echo "link ${rate} KiB/s, ${queue} KiB queue: statuses ${status[*]} digests $ends," \
        "${share}% of what went to the slow client dropped at the queue, relay $counts;" \
        "$(awk -v start="$start" '
            FILENAME ~ /b.out$/ && / joined as host/ { host = $5 }
            FILENAME ~ /server.out$/ && $2 == "host" && $3 == host && $4 == "joined:" {
                joined = $1 - start
                joinedAt = $1
            }
            FILENAME ~ /server.out$/ && $2 == "host" && $3 == host && $4 == "left" { leftAt = $1 }
            FILENAME ~ /server.rss$/ {
                if (joinedAt == "" || (leftAt != "" && $1 > leftAt)) next
                if (atJoin == "") atJoin = $2
                if ($2 > most) most = $2
            }
            / monster [0-9]+ died$/ {
                if (FILENAME ~ /a.out$/) a[$3] = $1; else if (FILENAME ~ /b.out$/) b[$3] = $1
            }
            END {
                for (id in a) { ++direct; if (id in b) { ++slow; if (b[id] - a[id] > late) late = b[id] - a[id] } }
                printf "slow client joined %.0f s after start, printed %d of the direct one'"'"'s %d monster deaths, at most %.1f s later", joined, slow, direct, late
                if (leftAt != "") printf ", let go %.0f s after it joined", leftAt - joinedAt
                printf "; server memory %.0f MB as it joined, at most %.0f MB while it played", atJoin / 1024, most / 1024
            }' "$dir/a.out" "$dir/b.out" "$dir/server.out" "$dir/server.rss");" \
        "server $(sed -n 's/^[0-9.]* \(frame cost\)/\1/p' "$dir/server.out");" \
        "$(cat "$dir"/*.err | grep -v PickRandomPointInVicinity | sort -u | head -5 | paste -sd'|' -)"
}

link_sweep() {
    local level="$work/link.lvl"
    crowd "$level" 9900
    link_session "$work/link-64" 64 32 "$level" &
    local first=$!
    link_session "$work/link-256" 256 52 "$level"
    wait "$first"
}

worlds_sweep() {
    local dir="$work/worlds"
    mkdir -p "$dir"
    "$HOST" --db "$DB" --role server --port 0 --scenario pack >"$dir/server.out" \
        2>"$dir/server.err" &
    local server=$!
    started+=("$server")
    local port
    port="$(port_of "$dir/server.out")"
    local status=0
    "$HOST" --db "$DB" --role client --connect "127.0.0.1:$port" >"$dir/c.out" 2>"$dir/c.err" ||
        status=$?
    kill "$server" 2>/dev/null || true
    echo "worlds: level client at a pack server: status $status: $(cat "$dir/c.err")"
}

sweeps=("$@")
[[ ${#sweeps[@]} -gt 0 ]] || sweeps=(cut load lossy worlds)
for sweep in "${sweeps[@]}"; do
    "${sweep}_sweep"
done
