#!/bin/sh
# Runs a Windows program under Wine: scripts/under-wine.sh PROGRAM.exe [ARGS],
# or, as the real-window tests start a program with no arguments, the
# program TAVIMORA_WINDOWS_EXE names. The Windows build's emulator for its
# tests and build steps. Wine drops Unix variables named QT_*: each goes as
# WINEQT_*, which Wine hands the program as QT_*.
for var in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$var=\"\$$var\""
done
if [ -n "${TAVIMORA_WINDOWS_EXE:-}" ]; then
    exec wine "$TAVIMORA_WINDOWS_EXE" "$@"
fi
exec wine "$@"
