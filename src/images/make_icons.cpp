// Writes the program's icon: as PNG files for the desktop's icon theme,
// DIR/NxN/apps/tavimora.png for each size, and with a second argument as a
// Windows icon file holding every size (PNG-compressed entries, as Windows
// Vista and later read them).
//   make_icons DIR [FILE.ico]
#include "images/landolt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QtEndian>
#include <cstdio>

namespace {

void append16(QByteArray& bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 2);
}

void append32(QByteArray& bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 4);
}

bool writeIco(const QString& path, const QList<QByteArray>& pngs, const QList<int>& sizes)
{
    QByteArray ico;
    append16(ico, 0); // reserved
    append16(ico, 1); // an icon
    append16(ico, quint16(pngs.size()));
    quint32 offset = quint32(6 + 16 * pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const int size = sizes[i];
        ico.append(char(size >= 256 ? 0 : size)); // 0 stands for 256
        ico.append(char(size >= 256 ? 0 : size));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        append16(ico, 1);  // colour planes
        append16(ico, 32); // bits a pixel
        append32(ico, quint32(pngs[i].size()));
        append32(ico, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        ico.append(png);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_icons DIR [FILE.ico]\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    QList<QByteArray> pngs;
    QList<int> sizes;
    for (int size : images::kIconSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QImage icon = images::iconImage(size);
        QBuffer png;
        if (!root.mkpath(folder) || !icon.save(root.filePath(folder + QStringLiteral("/tavimora.png")))
            || !png.open(QIODevice::WriteOnly) || !icon.save(&png, "PNG"))
            return 1;
        pngs.append(png.data());
        sizes.append(size);
    }
    if (argc == 3 && !writeIco(QString::fromLocal8Bit(argv[2]), pngs, sizes))
        return 1;
    return 0;
}
