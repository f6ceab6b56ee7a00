#!/usr/bin/env bash
# Proves the README's two commands and the Debian package where a newcomer
# meets them: on a fresh, minimal Debian 12 and Debian 13 without any of the
# packages.
#
#   scripts/fresh-machine.sh [bookworm] [trixie] [user] [run] [package] [test]
#
# Releases: bookworm (Debian 12) and trixie (Debian 13), both by default.
# Steps, all four by default, each on each release named:
#   user     as a user without root and without sudo, ./run.sh and ./test.sh
#            print the one line to run and stop: nothing installed, nothing built
#   run      ./run.sh, timed from the command to the top screen on the screen
#   package  the README's cpack -G DEB in run's root, `apt install ./tavimora_*.deb` in
#            another, and the installed tavimora's top screen
#   test     ./test.sh, timed; passes only if the whole pass does
#
# Each step starts from a fresh copy of one minimal root of its release
# (mmdebstrap --variant=minbase, from the Debian mirror apt uses here, with
# the archive keys this machine has), made once and kept as a tarball in
# $TAVIMORA_FRESH_CACHE (/var/cache/tavimora-fresh). The checkout's last
# commit is cloned into it and run as root in a chroot, in a mount namespace
# of its own; the windows show on an Xvfb of this machine's, and a top screen
# counts as shown once its pixels are docs/form1.png's.
# Needs root, mmdebstrap, Xvfb and python3-xlib here (./test.sh installs the
# last two). Takes about half an hour a release, most of it ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root: the check makes Debian roots and enters them with chroot." >&2
    exit 2
fi
for tool in mmdebstrap Xvfb unshare; do
    command -v "$tool" >/dev/null || { echo "Needs $tool (apt-get install mmdebstrap xvfb)" >&2; exit 2; }
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "Needs python3-xlib" >&2; exit 2; }
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "Note: uncommitted changes are not checked; the roots get the last commit." >&2

releases=()
steps=()
for arg in "$@"; do
    case $arg in
    bookworm | trixie) releases+=("$arg") ;;
    user | run | package | test) steps+=("$arg") ;;
    *) echo "unknown release or step: $arg (bookworm, trixie; user, run, package, test)" >&2; exit 2 ;;
    esac
done
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
[ ${#steps[@]} -gt 0 ] || steps=(user run package test)
declare -A release_name=([bookworm]="Debian 12" [trixie]="Debian 13")

cache=${TAVIMORA_FRESH_CACHE:-/var/cache/tavimora-fresh}
base=$(mktemp -d /var/tmp/tavimora-fresh.XXXXXX)
work=
tarball=
results=()
xvfb=
roots=()

# Ends whatever still runs in a root (a program, a daemon a test left), then removes the roots.
end_in_root() {
    local pid link
    for pid in /proc/[0-9]*; do
        link=$(readlink "$pid/root" 2>/dev/null) || continue
        [ "$link" = "$1" ] && kill -KILL "${pid#/proc/}" 2>/dev/null || true
    done
}
# stop_in_root ROOT PID: ends what runs in the root, and waits for the command started as PID.
stop_in_root() {
    end_in_root "$1"
    wait "$2" 2>/dev/null || true
}
clean_up() {
    local root
    for root in "${roots[@]}"; do
        end_in_root "$root"
    done
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$base"
}
trap clean_up EXIT
trap 'exit 130' INT TERM

# The Debian mirror apt uses here (its first deb.debian.org-like source whose
# path ends in /debian), and the security archive beside it.
mirror() {
    local uri
    uri=$(grep -hoE '(URIs:[[:space:]]*|^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?)[a-z]+://[^[:space:]]+/debian/?([[:space:]]|$)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -oE '[a-z]+://[^[:space:]]+' | head -n 1)
    echo "${uri:-http://deb.debian.org/debian}"
}

# make_root RELEASE: the release's minimal root, made once: debootstrap's
# minbase, with the release's main, updates and security archives.
make_root() {
    local release=$1 debian
    tarball=$cache/$release-minbase.tar
    [ -f "$tarball" ] && return
    mkdir -p "$cache"
    debian=$(mirror)
    debian=${debian%/}
    echo "== Making the minimal ${release_name[$release]} root once: $tarball"
    mmdebstrap --variant=minbase --mode=root --format=tar "$release" "$tarball.part" \
        "deb $debian $release main" "deb $debian $release-updates main" "deb $debian-security $release-security main"
    mv "$tarball.part" "$tarball"
}

# fresh_root NAME: $work/NAME, a fresh copy of the minimal root with the
# checkout cloned into /root/tavimora.
fresh_root() {
    local root=$work/$1
    roots+=("$root")
    mkdir "$root"
    tar -xf "$tarball" -C "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    git clone -q "$checkout" "$root/root/tavimora"
}

# Each line of the input with the second it came at.
stamp() {
    local line
    while IFS= read -r line; do
        printf '%(%s)T %s\n' -1 "$line"
    done
}

# in_root ROOT COMMAND...: the command as root in the chroot, with /proc, /sys,
# /dev and this machine's X server sockets, in a clean environment.
in_root() {
    local root=$1
    shift
    unshare --mount --propagation private -- /bin/sh -c '
        root=$1; shift
        mount -t proc proc "$root/proc"
        mount --rbind /sys "$root/sys"
        mount --rbind /dev "$root/dev"
        if [ -d /tmp/.X11-unix ]; then
            mkdir -p "$root/tmp/.X11-unix"
            mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        fi
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DISPLAY="$DISPLAY" \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"' sh "$root" "$@"
}

start_display() {
    [ -n "$xvfb" ] && return
    local fifo=$base/display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 10 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$number
}

# top_screen SINCE TIMEOUT NAME: waits for the top screen to show as docs/form1.png.
top_screen() {
    /usr/bin/python3 scripts/top_screen.py --display "$DISPLAY" --since "$1" --timeout "$2" \
        --expect docs/form1.png --save "$work/$3-form1.png"
}

failed() {
    echo "FAILED on ${release_name[$release]}: $*" >&2
    if [ -f "$work/$step.log" ]; then
        # The whole output is kept beside the cached root: a failing test's own lines come long before the end.
        cp "$work/$step.log" "$cache/$release-$step-failed.log"
        echo "-- the end of its output (all of it in $cache/$release-$step-failed.log):" >&2
        tail -n 30 "$work/$step.log" >&2
    fi
    exit 1
}

step_user() {
    local root=$work/user script status
    fresh_root user
    in_root "$root" useradd --create-home tester
    mv "$root/root/tavimora" "$root/home/tester/tavimora"
    in_root "$root" chown -R tester: /home/tester/tavimora
    in_root "$root" dpkg-query -W -f='${Package} ${Version} ${Status}\n' >"$work/packages-before"
    for script in run.sh test.sh; do
        status=0
        in_root "$root" su tester -c "cd ~/tavimora && ./$script" >"$work/user.log" 2>&1 || status=$?
        [ "$status" -ne 0 ] || failed "./$script as a user exited 0"
        grep -q "apt-get install" "$work/user.log" || failed "./$script as a user did not say what to run"
        ! grep -q sudo "$work/user.log" || failed "./$script as a user asked for sudo, which this machine lacks"
        [ "$(grep -c . "$work/user.log")" -le 2 ] || failed "./$script as a user said more than what to run"
        [ ! -e "$root/home/tester/tavimora/build" ] || failed "./$script as a user made a build folder"
        in_root "$root" dpkg-query -W -f='${Package} ${Version} ${Status}\n' | cmp -s - "$work/packages-before" ||
            failed "./$script as a user changed the installed packages"
        echo "   ./$script as a user, status $status: $(tail -n 1 "$work/user.log" | cut -c1-100)..."
    done
    results+=("user without root or sudo: ./run.sh and ./test.sh print the line to run and stop; nothing installed or built")
}

run_root=
step_run() {
    local start shown seconds packages configure built
    start_display
    run_root=$work/run
    fresh_root run
    start=$(date +%s.%N)
    in_root "$run_root" /bin/bash -c 'cd /root/tavimora && ./run.sh' 2>&1 | stamp >"$work/run.log" &
    top_screen "$start" 900 run || failed "./run.sh did not show the top screen as docs/form1.png"
    shown=$(date +%s.%N)
    seconds=$(awk -v s="$start" -v e="$shown" 'BEGIN { printf "%.0f", e - s }')
    stop_in_root "$run_root" $!
    # Where the time went: the packages until CMake starts, building until the program starts.
    configure=$(awk '/-- The CXX compiler identification/ { print $1; exit }' "$work/run.log")
    built=$(awk '/Linking CXX executable src\/tavimora/ { print $1; exit }' "$work/run.log")
    packages=$((configure - ${start%.*}))
    echo "   packages ${packages} s, configuring and building $((built - configure)) s, starting $((${shown%.*} - built)) s"
    # A second run is quick: packages present, program built.
    start=$(date +%s.%N)
    in_root "$run_root" /bin/bash -c 'cd /root/tavimora && ./run.sh' >"$work/run.log" 2>&1 &
    top_screen "$start" 120 run-again || failed "a second ./run.sh did not show the top screen"
    local again
    again=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
    stop_in_root "$run_root" $!
    results+=("./run.sh to the top screen on a fresh root: $seconds s (packages $packages s), a second run: $again s")
}

step_package() {
    local deb root start
    [ -n "$run_root" ] || step_run
    in_root "$run_root" /bin/bash -c 'cd /root/tavimora && cmake --build build && (cd build && cpack -G DEB)' \
        >"$work/package.log" 2>&1 || failed "building the package after ./run.sh"
    deb=$(cd "$run_root/root/tavimora/build" && ls tavimora_*.deb)
    root=$work/package
    fresh_root package
    cp "$run_root/root/tavimora/build/$deb" "$root/root/"
    in_root "$root" /bin/sh -c "cd /root && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./$deb" \
        >"$work/package.log" 2>&1 || failed "apt install ./$deb"
    if in_root "$root" ldd /usr/bin/tavimora | grep 'not found'; then
        failed "the package's program lacks libraries"
    fi
    in_root "$root" dpkg-query -W fonts-ipafont-gothic qt6-qpa-plugins qt6-translations-l10n >/dev/null ||
        failed "the package did not pull in the fonts, Qt's platform plugins and Qt's Japanese"
    start=$(date +%s.%N)
    in_root "$root" tavimora >"$work/package.log" 2>&1 &
    top_screen "$start" 60 package || failed "the installed tavimora did not show the top screen as docs/form1.png"
    stop_in_root "$root" $!
    results+=("$deb installed with apt on a fresh root: its tavimora shows the top screen pixel for pixel as docs/form1.png")
}

step_test() {
    local root=$work/test start seconds status=0
    fresh_root test
    start=$(date +%s)
    in_root "$root" /bin/bash -c 'cd /root/tavimora && ./test.sh' >"$work/test.log" 2>&1 || status=$?
    seconds=$(($(date +%s) - start))
    grep -E '^(== |[0-9]+% tests passed|Total Test time)' "$work/test.log" || true
    [ "$status" -eq 0 ] || failed "./test.sh on a fresh root (status $status, after $seconds s)"
    results+=("./test.sh on a fresh root: passed in $seconds s, packages included")
}

for release in "${releases[@]}"; do
    make_root "$release"
    work=$base/$release
    mkdir "$work"
    run_root=
    for step in "${steps[@]}"; do
        echo "== ${release_name[$release]}: $step"
        results_before=${#results[@]}
        "step_$step"
        for ((i = results_before; i < ${#results[@]}; i++)); do
            results[i]="${release_name[$release]}: ${results[i]}"
        done
    done
done
echo "== Passed"
printf '   %s\n' "${results[@]}"
