/*
 * Runs a program under callgrind with counting off at the start, and steers it from outside
 * through callgrind_control by process id. Switching instrumentation on and off brackets what is
 * to be counted. Asking for the figures makes callgrind dump its counters into one folder, where
 * the files are read back and added up.
 */
#include "callgrind.h"

#include "testapp.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bench {

Counted::Counted(const e2e::XServer& x, const QString& program)
{
    // TAVIMORA_CALLGRIND_KEEP: a folder where the profiles stay, one folder a program, for callgrind_annotate.
    const QString keep = qEnvironmentVariable("TAVIMORA_CALLGRIND_KEEP");
    if (!keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QFileInfo(program).fileName());
        QDir().mkpath(kept);
        // The totals are summed over all callgrind.out files in the folder, so profiles left by an
        // earlier run would be added to this one's.
        for (const QFileInfo& old : QDir(kept).entryInfoList({u"callgrind.out*"_s}, QDir::Files))
            QFile::remove(old.filePath());
        m_keptIn = kept;
    }
    m_process.setProcessEnvironment(e2e::cleanEnvironment(x.display(), m_dir.path()));
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(m_dir.filePath(u"valgrind.log"_s));
    m_process.start(u"valgrind"_s,
                    {u"--tool=callgrind"_s, u"--instr-atstart=no"_s, u"--separate-threads=yes"_s,
                     u"--callgrind-out-file=%1"_s.arg(QDir(folder()).filePath(u"callgrind.out"_s)), program});
}

Counted::~Counted()
{
    m_process.kill();
    // Valgrind has to be gone before the members are destroyed, since m_dir takes its folder away
    // with it.
    m_process.waitForFinished();
}

// The result is cumulative, so a caller subtracts two readings: main-thread dumps of 500 and then
// 300 give 500, then 800. It is -1, -1 if the dump is not complete within 30 s.
std::pair<qint64, qint64> Counted::instructions()
{
    control({u"--dump"_s});
    // Keeps step with callgrind's own dump numbers, which are part of the file names. The hyphen
    // after the number keeps dump 1 from matching dump 10.
    ++m_dumps;
    // This dump is complete once its main thread's file and every other of
    // its files have their totals.
    const QString thisDump = u"callgrind.out.%1-"_s.arg(m_dumps);
    std::pair<qint64, qint64> counted{-1, -1};
    testing::waitFor(
        [&] {
            const QRegularExpression totals(u"^totals: (\\d+)"_s, QRegularExpression::MultilineOption);
            // Back to zero at each poll, because all the files are read again.
            qint64 main = 0, others = 0;
            bool complete = QFileInfo::exists(QDir(folder()).filePath(thisDump + u"01"_s));
            for (const QFileInfo& dump : QDir(folder()).entryInfoList({u"callgrind.out.*"_s}, QDir::Files)) {
                QFile file(dump.filePath());
                const QRegularExpressionMatch m = file.open(QIODevice::ReadOnly)
                                                      ? totals.match(QString::fromLatin1(file.readAll()))
                                                      : QRegularExpressionMatch();
                if (!m.hasMatch()) {
                    // A file without totals holds up the wait only if it belongs to the dump just
                    // asked for; an earlier one is passed over.
                    complete = complete && !dump.fileName().startsWith(thisDump);
                    continue;
                }
                (dump.fileName().endsWith(u"-01"_s) ? main : others) += m.captured(1).toLongLong();
            }
            if (complete)
                counted = {main, others};
            return complete;
        },
        30000);
    return counted;
}

void Counted::control(const QStringList& args) const
{
    QProcess c;
    c.start(u"callgrind_control"_s, args + QStringList{QString::number(m_process.processId())});
    c.waitForFinished(testing::deadline(30000));
}

} // namespace bench
