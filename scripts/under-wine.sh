#!/bin/sh
# Runs the Windows build's program under Wine, as the real-window tests start
# a program: scripts/under-wine.sh [ARGS]. TAVIMORA_WINDOWS_EXE names the
# program. Wine drops Unix variables named QT_*: each goes as WINEQT_*, which
# Wine hands the program as QT_*.
for var in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$var=\"\$$var\""
done
exec wine "$TAVIMORA_WINDOWS_EXE" "$@"
