#!/usr/bin/env bash
# Writes the fuzz seeds of the session's own messages (a client on its way, the end's call and a
# client's answer, the session's end), of the sales beside them (asked, paid, refused), of a
# shrine's heal, of the purchases of fixed goods and buy-backs (asked, confirmed, refused), of
# why a purchase of the stock is refused, of a trade's exchange, of where an actor's seeds stand
# and of what a hero's death cost him (heard by a client, and sent by one), from the samples
# `gamehost --packets` prints, so that they are the messages as the code writes them: run it after
# a change to their fields (PacketCatalogueTest says when). The gamehost to ask is the first
# argument, by default the check build's.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
host="${1:-$ROOT/build/check/host/gamehost}"
catalogue="$("$host" --db "$ROOT/data/database" --packets 2>/dev/null)"

# sample TYPE: the sample's bytes, as printf escapes.
sample() {
    awk -v type="$1" '
        $1 == "packet" { on = $2 == type; next }
        on && /^  [0-9a-f][0-9a-f]( |$)/ { for (i = 1; i <= NF; ++i) printf "\\x%s", $i; next }
        { on = 0 }' <<<"$catalogue"
}
# seed FILE PREFIX TYPE: the net_message fuzzer's first byte says who hears it (0 the server,
# 1 a client); net_packet's seeds have none.
seed() {
    printf "$2$(sample "$3")" >"$ROOT/fuzz/corpus/$1"
}
seed net_message/s_joining.bin '\x00' 5
seed net_message/s_host_done.bin '\x00' 127
seed net_message/c_host_done.bin '\x01' 127
seed net_message/c_session_ends.bin '\x01' 128
seed net_message/s_session_ends_from_client.bin '\x00' 128
seed net_packet/session_host_done.bin '' 127
seed net_packet/session_ends.bin '' 128
seed net_message/s_market_sale_request.bin '\x00' 129
seed net_message/c_market_sale_confirmation.bin '\x01' 130
seed net_message/c_market_sale_denied.bin '\x01' 131
seed net_message/c_shrine_heal.bin '\x01' 132
seed net_packet/shrine_heal.bin '' 132
seed net_message/s_market_static_purchase_request.bin '\x00' 133
seed net_message/c_market_static_purchase_confirmation.bin '\x01' 134
seed net_message/c_market_static_purchase_denied.bin '\x01' 135
seed net_message/c_market_purchase_refusal.bin '\x01' 136
seed net_message/c_trade_exchange.bin '\x01' 137
seed net_message/c_skill_seeds.bin '\x01' 138
seed net_message/c_death_penalty.bin '\x01' 139
seed net_message/s_death_penalty_from_client.bin '\x00' 139
