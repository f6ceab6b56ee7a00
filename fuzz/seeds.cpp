// Writes the fuzzer's first inputs into a folder: the display profiles the
// tests use (power laws, three curves, BT.1886, sRGB), one file each.
#include "profiles.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QList<quint16> tv = testing::bt1886(100000);
    const QList<std::pair<const char*, QByteArray>> seeds{
        {"power24.icc", testing::powerLawProfile(2.4f)},
        {"power18.icc", testing::powerLawProfile(1.8f)},
        {"threecurves.icc", testing::displayProfile(1.8, 2.2, 2.4)},
        {"bt1886.icc", testing::displayProfile(tv, tv, tv)},
        {"srgb.icc", QColorSpace(QColorSpace::SRgb).iccProfile()},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
