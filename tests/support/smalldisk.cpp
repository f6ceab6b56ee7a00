/*
 * Makes writes fail for lack of space by having the kernel refuse them. privateMounts() comes
 * first, so that what mountOn() mounts stays out of the rest of the system; fill() then writes
 * until the small disk takes no more. The destructors undo the mounts and the limit.
 */
#include "smalldisk.h"

#include <QFile>
#include <algorithm>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing {

bool SmallDisk::privateMounts()
{
    if (geteuid() == 0)
        return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // Read before unshare: in a new user namespace the ids read as the overflow id until the maps
    // are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) // refused where the process has threads already
        return false;
    const auto writeTo = [](const char* file, const QByteArray& text) {
        QFile f(QString::fromLatin1(file));
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    // Without privilege, gid_map can be written only once setgroups is denied. Uid 1000 gives the
    // line "1000 1000 1": one id, mapped to itself.
    return writeTo("/proc/self/setgroups", "deny")
           && writeTo("/proc/self/uid_map", QByteArray::number(uid) + " " + QByteArray::number(uid) + " 1")
           && writeTo("/proc/self/gid_map", QByteArray::number(gid) + " " + QByteArray::number(gid) + " 1")
           && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool SmallDisk::mountOn(const QString& folder, bool readOnly)
{
    const QByteArray at = QFile::encodeName(folder);
    const QByteArray options = "size=" + QByteArray::number(kSize);
    if (mount("tavimora-test", at.constData(), "tmpfs", readOnly ? MS_RDONLY : 0, options.constData()) != 0)
        return false;
    m_mounted << at;
    return true;
}

bool SmallDisk::fill(const QString& folder, qint64 room)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size())
        if (filler.size() > 100 * kSize)
            return false; // not a small disk
    // A filler of 65536 bytes with a room of 4096 is cut to 61440; a room beyond its size empties
    // it.
    return filler.error() == QFileDevice::ResourceError && filler.resize(std::max<qint64>(filler.size() - room, 0));
}

SmallDisk::~SmallDisk()
{
    for (const QByteArray& at : std::as_const(m_mounted))
        umount(at.constData());
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails, and ends nothing
    getrlimit(RLIMIT_FSIZE, &m_before);
    rlimit limit = m_before;
    // Only the soft limit moves: the hard one stays, so the destructor can raise it again without
    // privilege.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

} // namespace testing
