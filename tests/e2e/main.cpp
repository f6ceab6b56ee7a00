// The real-window tests: the built program as its users meet it, in real X
// servers, clicked and typed into, judged on the screen's pixels. One suite a
// run, named first: tst_e2e screens topScreen.
#include "suite.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

struct Entry {
    const char* name;
    int (*run)(int argc, char** argv);
};

constexpr Entry kSuites[] = {
    {"screens", e2e::runScreens},   // the screens, their buttons and the exit
    {"rings", e2e::runRings},       // the rings' sizes, places and light
    {"printing", e2e::runPrinting}, // the result on paper and as a PDF
    {"desktops", e2e::runDesktops}, // window managers, monitors and Wayland
    {"light", e2e::runLight},       // rings in the light of their monitor's colour profile
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    for (const Entry& suite : kSuites)
        if (argc > 1 && std::strcmp(argv[1], suite.name) == 0) {
            argv[1] = argv[0]; // QtTest reads the rest as its own arguments
            return suite.run(argc - 1, argv + 1);
        }
    std::fputs("usage: tst_e2e screens|rings|printing|desktops [QtTest arguments]\n", stderr);
    return 2;
}
