#pragma once
// Disks that fill up: a tmpfs of a few KiB in the test's own set of mounts,
// and, where no mount can be made, a limit on the size a file may grow to.
#include <QByteArray>
#include <QList>
#include <QString>
#include <sys/resource.h>

namespace testing {

class SmallDisk {
public:
    static constexpr qint64 kSize = 64 * 1024;

    // A set of mounts of this thread's own, which the programs it starts
    // inherit and no one else sees, where it may have one: as root, or in a
    // user namespace of its own. Whether it has.
    static bool privateMounts();

    // A tmpfs of kSize on `folder`, read-only with `readOnly`, unmounted with the object.
    bool mountOn(const QString& folder, bool readOnly);
    // Fills the disk of `folder` with a file there, to its last byte but `room`.
    static bool fill(const QString& folder, qint64 room = 0);

    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

private:
    QList<QByteArray> m_mounted;
};

// Files may not grow past `bytes` while it lives: writes past that fail, as
// on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit m_before{};
};

} // namespace testing
