#!/usr/bin/env bash
# A CUPS daemon of the tests' own, with a cups-pdf queue as the default printer.
#   cups.sh start DIR   starts it in DIR (created), prints nothing on success
#   cups.sh stop DIR    stops it, waits until it has ended, and removes the
#                       queue's cups-pdf settings
# DIR must be a folder of this run's own, such as one from mktemp -d.
# Clients reach it with CUPS_SERVER=DIR/cups.sock; pages arrive in DIR/out.
# cups-pdf reads its queue's settings from /etc/cups, so starting needs root.
set -euo pipefail
usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
dir=$2
# The queue, and its settings file in /etc/cups, are named after DIR, so that
# two runs at once each have their own.
queue=tavimora-$(basename "$dir" | tr -c 'A-Za-z0-9\n' '-')
pdfconf=/etc/cups/cups-pdf-$queue.conf

stop() {
    if [ -f "$dir/cupsd.pid" ]; then
        local pid
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$dir/cupsd.pid"
    fi
    rm -f "$pdfconf"
}

start() {
    # Whatever fails from here on leaves no daemon and no file in /etc/cups behind.
    trap 'status=$?; [ $status -eq 0 ] || stop; exit $status' EXIT
    mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,out}
    # cups-pdf writes as the job's user through lp: every folder above the output must be searchable.
    chmod 755 "$dir" "$dir"/etc "$dir"/log
    chmod 1777 "$dir"/out
    cat > "$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice No
CONF
    printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$dir/out" "$dir/out" > "$pdfconf"
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" > "$dir/log/cupsd.out" 2>&1 &
    echo $! > "$dir/cupsd.pid"
    for _ in $(seq 100); do
        [ -S "$dir/cups.sock" ] && break
        sleep 0.1
    done
    [ -S "$dir/cups.sock" ] || { echo "cupsd did not start: $(cat "$dir/log/cupsd.out")" >&2; exit 1; }
    export CUPS_SERVER=$dir/cups.sock
    local ppd
    ppd=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt/ {print $1; exit}')
    # The page reaches cups-pdf as PostScript. Poppler's converter keeps its
    # fonts as fonts; Ghostscript's, the default, turns them into nameless
    # glyph drawings (Type 3). PDF 1.4 keeps shaded fills as shadings.
    lpadmin -p "$queue" -v "cups-pdf:/$queue" -E -m "${ppd:-lsb/usr/cups-pdf/CUPS-PDF_opt.ppd}" \
        -o pdftops-renderer-default=pdftops -o PDFVer=1.4
    lpadmin -d "$queue"
}

case "$action" in
start) start ;;
stop) stop ;;
*) usage ;;
esac
