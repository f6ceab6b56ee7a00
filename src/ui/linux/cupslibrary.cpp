/*
 * Resolves libcups calls at run time into one table of pointers, handed out complete or not at
 * all.
 */
#include "ui/linux/cupslibrary.h"

#include <dlfcn.h>

namespace ui {

const CupsLibrary* cupsLibrary()
{
    // Loaded once, and kept for the program's life.
    static const CupsLibrary* const library = []() -> const CupsLibrary* {
        void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        // This null is kept too: later calls do not try again.
        if (!handle)
            return nullptr;
        static CupsLibrary calls;
        bool all = true;
// One symbol dlsym cannot find leaves `all` false for good.
#define TAVIMORA_CUPS_LOAD(name)                                                                                       \
    calls.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                            \
    all = all && calls.name;
        TAVIMORA_CUPS_CALLS(TAVIMORA_CUPS_LOAD)
#undef TAVIMORA_CUPS_LOAD
        return all ? &calls : nullptr;
    }();
    return library;
}

} // namespace ui
