#pragma once
// libcups, loaded when the program first prints, not when it starts: the
// library and the eighteen it needs (TLS, Kerberos, Avahi) cost as much at
// start-up as the top screen's own drawing, and most runs print nothing.
// Each call has its libcups signature, from libcups's own headers.
#include <cups/cups.h>

namespace ui {

// The calls the printer makes, by their libcups names.
#define TAVIMORA_CUPS_CALLS(X)                                                                                         \
    X(cupsAddOption)                                                                                                   \
    X(cupsDoRequest)                                                                                                   \
    X(cupsEncryption)                                                                                                  \
    X(cupsFreeDests)                                                                                                   \
    X(cupsFreeOptions)                                                                                                 \
    X(cupsGetNamedDest)                                                                                                \
    X(cupsGetOption)                                                                                                   \
    X(cupsLastError)                                                                                                   \
    X(cupsLastErrorString)                                                                                             \
    X(cupsPrintFile2)                                                                                                  \
    X(cupsServer)                                                                                                      \
    X(cupsUser)                                                                                                        \
    X(httpAssembleURIf)                                                                                                \
    X(httpClose)                                                                                                       \
    X(httpConnect2)                                                                                                    \
    X(httpSetTimeout)                                                                                                  \
    X(ippAddInteger)                                                                                                   \
    X(ippAddString)                                                                                                    \
    X(ippAddStrings)                                                                                                   \
    X(ippDelete)                                                                                                       \
    X(ippFindAttribute)                                                                                                \
    X(ippGetBoolean)                                                                                                   \
    X(ippGetCount)                                                                                                     \
    X(ippGetInteger)                                                                                                   \
    X(ippGetStatusCode)                                                                                                \
    X(ippGetString)                                                                                                    \
    X(ippNewRequest)                                                                                                   \
    X(ippPort)

struct CupsLibrary {
#define TAVIMORA_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
    TAVIMORA_CUPS_CALLS(TAVIMORA_CUPS_MEMBER)
#undef TAVIMORA_CUPS_MEMBER
};

// libcups, loaded at the first call, from any thread; none where it or one
// of its calls cannot be found (then nothing can be printed through CUPS).
const CupsLibrary* cupsLibrary();

} // namespace ui
