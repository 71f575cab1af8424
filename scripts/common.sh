# Shared by the scripts: the repository root and the tools the build needs, installed with
# apt-get when run as root on a machine that lacks them.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

# What a script needs, one "check package" a line: the check is a command on PATH or, starting
# with '/', a file. The demo needs what its build uses and no more; the test script adds the
# test libraries and the benchmarks' (a developer's machine has them all), the benchmark script
# the benchmarks'.
tools_for() {
    printf '%s\n' "cmake cmake" "ninja ninja-build" "g++ g++" "pkg-config pkg-config" \
        "/usr/include/enet/enet.h libenet-dev"
    case "$1" in
    tests)
        printf '%s\n' "/usr/include/gtest/gtest.h libgtest-dev" \
            "/usr/include/gmock/gmock.h libgmock-dev"
        ;&
    bench)
        # muparser is the peer that bench/equation_bench.cpp measures the designer equations
        # against.
        printf '%s\n' "/usr/include/benchmark/benchmark.h libbenchmark-dev" \
            "/usr/include/muParser.h libmuparser-dev"
        ;;
    esac
}

# The clang tools and the compiler cache are optional: without clang the tests build with g++ and
# fuzzing is skipped, without clang-format the formatting check is, without ccache every build
# compiles afresh. Root installs them with the rest.
optional_tools_for() {
    echo "ccache ccache"
    [ "$1" = tests ] || return 0
    printf '%s\n' "clang++ clang" "clang-format clang-format"
    command -v clang++ >/dev/null && echo "have_fuzzer_runtime libclang-rt-dev"
    return 0
}

# have_tool CHECK: a file, a function of these scripts that answers, or a command on PATH.
have_tool() {
    if declare -F "$1" >/dev/null; then
        "$1"
    elif [[ "$1" == /* ]]; then
        [ -f "$1" ]
    else
        command -v "$1" >/dev/null
    fi
}

# ensure_tools [tests|bench]: what the demo needs, or the test or benchmark script.
ensure_tools() {
    local missing=() optional=() check package
    while read -r check package; do
        have_tool "$check" || missing+=("$package")
    done < <(tools_for "${1:-demo}")
    while read -r check package; do
        have_tool "$check" || optional+=("$package")
    done < <(optional_tools_for "${1:-demo}")
    [ $((${#missing[@]} + ${#optional[@]})) -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
        echo "== installing: ${missing[*]} ${optional[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" "${optional[@]}" \
                >/dev/null &&
            use_compiler_cache
    elif [ ${#missing[@]} -gt 0 ]; then
        echo "missing tools: ${missing[*]} (run as root to install them)" >&2
        return 1
    else
        echo "-- going on without ${optional[*]} (run as root to install them)"
    fi
}

have_fuzzer_runtime() {
    ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1
}

# clang with its fuzzer runtime builds the tests and the fuzzers; otherwise g++ builds the tests.
have_clang() {
    command -v clang++ >/dev/null && have_fuzzer_runtime
}

# The compiler cache: paths under the repository are hashed relative to it and the working
# folder is left out, so a fresh clone elsewhere on this machine reuses the working tree's
# objects. The cache stays in its usual place under the user's home. Chosen again once
# ensure_tools has run, so that the run which installs ccache already fills the cache.
use_compiler_cache() {
    CACHE_LAUNCHER=()
    command -v ccache >/dev/null || return 0
    # The inode cache keeps each file's hash until the file changes: every object built on a
    # precompiled header (100 MB and more) would otherwise hash it again, hit or miss.
    export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
    # pch_defines and time_macros let objects built on precompiled headers be cached.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    # The settings travel with the launcher, so that a build started by hand (cmake --build)
    # files its objects where a fresh clone will look for them.
    CACHE_LAUNCHER=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$ROOT;CCACHE_NOHASHDIR=1;CCACHE_INODECACHE=1;CCACHE_SLOPPINESS=$CCACHE_SLOPPINESS;ccache")
}
use_compiler_cache

# stage NAME COMMAND...: runs one stage and prints its wall time on one line.
stage() {
    local name="$1" start=$SECONDS; shift
    echo "== $name"
    "$@"
    echo "-- $name: $((SECONDS - start)) s"
}

# configure DIR [cmake options...]: configures once, then only when options change.
configure() {
    local dir="$1"; shift
    set -- "$@" "${CACHE_LAUNCHER[@]}"
    local stamp="$dir/.configure-args"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$*" ]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null && echo "$*" >"$stamp"
    fi
}

# The demo's Release tree, built with the default compiler (g++) and its warnings as errors.
build_release_host() {
    configure "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF \
        -DGAME_WERROR=ON
    cmake --build "$ROOT/build/release" -j "$JOBS" --target gamehost
}
