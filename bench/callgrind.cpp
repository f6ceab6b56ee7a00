#include "callgrind.h"

#include "testsupport.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bench {

Counted::Counted(const e2e::XServer& x, const QString& program)
{
    m_process.setProcessEnvironment(e2e::cleanEnvironment(x.display(), m_dir.path()));
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(m_dir.filePath(u"valgrind.log"_s));
    m_process.start(u"valgrind"_s, {u"--tool=callgrind"_s, u"--instr-atstart=no"_s, u"--separate-threads=yes"_s,
                                     u"--callgrind-out-file=%1"_s.arg(m_dir.filePath(u"callgrind.out"_s)), program});
}

Counted::~Counted()
{
    m_process.kill();
    m_process.waitForFinished();
}

std::pair<qint64, qint64> Counted::instructions() const
{
    control({u"--dump"_s});
    std::pair<qint64, qint64> counted{-1, -1};
    testing::waitFor(
        [&] {
            const QRegularExpression totals(u"^totals: (\\d+)"_s, QRegularExpression::MultilineOption);
            qint64 main = 0, others = 0;
            bool any = false;
            for (const QFileInfo& dump : QDir(m_dir.path()).entryInfoList({u"callgrind.out*"_s}, QDir::Files)) {
                QFile file(dump.filePath());
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QRegularExpressionMatch m = totals.match(QString::fromLatin1(file.readAll()));
                if (!m.hasMatch())
                    continue;
                (dump.fileName().endsWith(u"-01"_s) ? main : others) += m.captured(1).toLongLong();
                any = true;
            }
            if (any)
                counted = {main, others};
            return any;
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
