// Writes the program's icon as PNG files for the desktop's icon theme:
// make_icons DIR writes DIR/NxN/apps/tavimora.png for each size.
#include "images/landolt.h"

#include <QDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons DIR\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : images::kIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder)
            || !images::iconImage(size).save(root.filePath(folder + QStringLiteral("/tavimora.png"))))
            return 1;
    }
    return 0;
}
