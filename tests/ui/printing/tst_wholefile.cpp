// A PDF file is written whole or not at all: on a full disk, in a folder
// that cannot be written, in one that is not there, over a file that was
// there before, and under a Japanese name.
#include "smalldisk.h"
#include "testapp.h"
#include "ui/printing/pdfpages.h"
#include "ui/printing/wholefile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using core::SaveFailure;
using testing::FileSizeLimit;
using testing::SmallDisk;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A page of text and shapes, as a recorded window is.
QPicture samplePage()
{
    QPicture page;
    QPainter painter(&page);
    painter.fillRect(QRect(0, 0, 700, 540), Qt::white);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(100, 100, 200, 200));
    painter.drawText(QPoint(20, 40), u"あなたの視力は logMAR 0.5 です"_s);
    painter.end();
    return page;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<core::SaveFailure>)

class TestWholeFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void savedWhole_data();
    void savedWhole();
    void fullDisk_data();
    void fullDisk();
    void folderNotWritten_data();
    void folderNotWritten();

private:
    bool m_mounts = false; // this thread has mounts of its own
};

void TestWholeFile::initTestCase()
{
    testing::initApplication();
    m_mounts = SmallDisk::privateMounts();
    if (!m_mounts)
        qInfo("No mounts of the test's own: a full disk is a limit on the size of files instead.");
}

void TestWholeFile::savedWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("a new file") << u"result.pdf"_s << false;
    QTest::newRow("a Japanese name") << u"検査結果 2027.pdf"_s << false;
    QTest::newRow("over an older file") << u"視力測定 2027-01-03 05-12.pdf"_s << true;
}

void TestWholeFile::savedWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, overwrite);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (overwrite)
        QCOMPARE(ui::saveWhole(QByteArray(100000, 'x'), path), std::nullopt);
    const QPicture page = samplePage();
    QCOMPARE(ui::writePdf(page, path), std::nullopt);
    // All of it, and nothing of the older file. (Two drawings of a page
    // differ in the time they were made, so the file is not compared with another.)
    const QByteArray written = bytesOf(path);
    QVERIFY(written.startsWith("%PDF-"));
    QVERIFY(written.trimmed().endsWith("%%EOF"));
    QVERIFY(!written.contains("xxxxxxxx"));
    QVERIFY(written.size() > 1000);
    QCOMPARE(filesIn(dir.path()), QStringList{name}); // nothing left beside it
}

void TestWholeFile::fullDisk_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("a new file") << false;
    QTest::newRow("over an older file, which stays") << true;
}

void TestWholeFile::fullDisk()
{
    QFETCH(bool, older);
    QTemporaryDir dir;
    SmallDisk disk;
    const bool small = m_mounts && disk.mountOn(dir.path(), false);
    const QString path = dir.filePath(u"result.pdf"_s);
    const QByteArray before(4000, 'o');
    if (older)
        QCOMPARE(ui::saveWhole(before, path), std::nullopt);
    const QByteArray tooLarge(2 * SmallDisk::kSize, 'n');
    std::optional<SaveFailure> failure;
    {
        const FileSizeLimit limit(small ? RLIM_INFINITY : rlim_t(SmallDisk::kSize));
        failure = ui::saveWhole(tooLarge, path);
    }
    QVERIFY(failure.has_value());
    if (small)
        QCOMPARE(*failure, SaveFailure::DiskFull);
    QCOMPARE(filesIn(dir.path()), older ? QStringList{u"result.pdf"_s} : QStringList{});
    if (older)
        QCOMPARE(bytesOf(path), before);
    // With room again, the same name saves whole.
    QCOMPARE(ui::saveWhole(QByteArray(1000, 'n'), path), std::nullopt);
    QCOMPARE(bytesOf(path), QByteArray(1000, 'n'));
}

void TestWholeFile::folderNotWritten_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<std::optional<SaveFailure>>("failure");
    QTest::newRow("read-only") << u"read-only"_s << std::optional(SaveFailure::FolderNotWritable);
    QTest::newRow("not there") << u"not there/nor here"_s << std::optional(SaveFailure::NoSuchFolder);
}

void TestWholeFile::folderNotWritten()
{
    QFETCH(QString, folder);
    QFETCH(std::optional<SaveFailure>, failure);
    QTemporaryDir dir;
    SmallDisk disk;
    const QString at = dir.filePath(folder);
    if (failure == SaveFailure::FolderNotWritable) {
        QVERIFY(QDir(dir.path()).mkdir(folder));
        // Root writes where permissions say no; a read-only disk it cannot write.
        if (geteuid() == 0) {
            if (!m_mounts || !disk.mountOn(at, true))
                QSKIP("root, and no read-only disk can be made here");
        } else {
            QVERIFY(QFile::setPermissions(at, QFile::ReadOwner | QFile::ExeOwner));
        }
    }
    const QString path = QDir(at).filePath(u"result.pdf"_s);
    QCOMPARE(ui::writePdf(samplePage(), path), failure);
    QVERIFY(!QFile::exists(path));
    if (QFileInfo(at).isDir())
        QCOMPARE(filesIn(at), QStringList{});
    QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QTEST_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
