#!/usr/bin/env bash
# A CUPS daemon of the tests' own, with a cups-pdf queue as the default printer.
#   cups.sh start DIR   starts it in DIR (created), prints nothing on success
#   cups.sh stop DIR    stops it and removes the queue's cups-pdf settings
# Clients reach it with CUPS_SERVER=DIR/cups.sock; pages arrive in DIR/out.
set -euo pipefail
action=$1
dir=$2
queue=tavimora-e2e
pdfconf=/etc/cups/cups-pdf-$queue.conf

case "$action" in
start)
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
    export CUPS_SERVER=$dir/cups.sock
    ppd=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt/ {print $1; exit}')
    lpadmin -p "$queue" -v "cups-pdf:/$queue" -E -m "${ppd:-lsb/usr/cups-pdf/CUPS-PDF_opt.ppd}"
    lpadmin -d "$queue"
    ;;
stop)
    if [ -f "$dir/cupsd.pid" ]; then
        kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
        rm -f "$dir/cupsd.pid"
    fi
    rm -f "$pdfconf"
    ;;
esac
