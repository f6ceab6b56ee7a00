#include "xsession.h"

#include "pictures.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace e2e {
namespace {

// In a child process: it is killed when the test process ends, however that
// ends (a crash, a time limit, Ctrl+C), so that no X server is left behind.
void endsWithTheTest() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }

// Parks the pointer where no tooltip can appear, in the bottom right corner:
// on Wayland below the compositor's window (see Compositor), by way of its
// last row, where the compositor leaves the pointer it draws.
void park(const XServer& x)
{
    const QPoint corner(x.size().width() - 1, x.size().height() - 1);
    x.connection().movePointer(corner - QPoint(0, 1));
    x.connection().movePointer(corner);
}

} // namespace

ProcessGroup::ProcessGroup()
{
    setChildProcessModifier([] {
        ::setsid();
        endsWithTheTest();
    });
    connect(this, &QProcess::started, this, [this] { m_group = processId(); });
}

ProcessGroup::~ProcessGroup() { end(); }

void ProcessGroup::end()
{
    if (m_group == 0)
        return;
    const auto group = -pid_t(m_group);
    if (state() != NotRunning) {
        ::kill(group, SIGTERM);
        if (!waitForFinished(testing::deadline(3000)))
            ::kill(group, SIGKILL);
        waitForFinished();
    }
    ::kill(group, SIGKILL); // what outlived its leader
    m_group = 0;
}

QProcessEnvironment cleanEnvironment(const QString& display, const QString& runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        if (key.startsWith(u"QT_"_s))
            env.remove(key);
    env.insert(u"DISPLAY"_s, display);
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    if (!runtimeDir.isEmpty())
        env.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir);
    return env;
}

XServer::XServer(QSize screen) : m_size(screen)
{
    // Xvfb picks a free display itself and writes its number to the pipe.
    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    m_xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_xvfb.setChildProcessModifier([read = pipe[0]] {
        ::close(read); // Xvfb keeps only the write end
        endsWithTheTest();
    });
    m_xvfb.start(u"Xvfb"_s, {u"-displayfd"_s, QString::number(pipe[1]), u"-screen"_s, u"0"_s,
                             u"%1x%2x24"_s.arg(screen.width()).arg(screen.height()), u"-dpi"_s, u"96"_s, u"-nolisten"_s,
                             u"tcp"_s, u"-noreset"_s});
    ::close(pipe[1]);
    QByteArray number;
    if (m_xvfb.waitForStarted(testing::deadline(5000))) {
        pollfd ready{pipe[0], POLLIN, 0};
        char chunk[16];
        while (!number.endsWith('\n') && ::poll(&ready, 1, testing::deadline(10000)) > 0) {
            const ssize_t n = ::read(pipe[0], chunk, sizeof chunk);
            if (n <= 0)
                break;
            number.append(chunk, n);
        }
    }
    ::close(pipe[0]);
    if (number.trimmed().isEmpty()) {
        m_xvfb.kill();
        m_xvfb.waitForFinished();
        return;
    }
    m_display = u":"_s + QString::fromLatin1(number.trimmed());
    m_connection = std::make_unique<XDisplay>(m_display);
    m_ok = m_connection->ok();
}

namespace {

// Runs an X client to its end and gives its standard output.
QByteArray run(const QString& display, const QString& program, const QStringList& args, int* status = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(cleanEnvironment(display));
    p.start(program, args);
    p.waitForFinished(testing::deadline(10000));
    if (status)
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

} // namespace

bool XServer::startWindowManager(WindowManager wm)
{
    m_wm.setProcessEnvironment(cleanEnvironment(m_display));
    if (wm == WindowManager::Openbox) {
        m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wm.start(u"openbox"_s, {u"--sm-disable"_s});
    } else {
        m_wm.setStandardOutputFile(QProcess::nullDevice()); // they talk a lot
        m_wm.setStandardErrorFile(QProcess::nullDevice());
        if (wm == WindowManager::Mutter)
            m_wm.start(u"dbus-launch"_s,
                       {u"--exit-with-session"_s, u"mutter"_s, u"--x11"_s, u"--replace"_s, u"--sm-disable"_s});
        else if (wm == WindowManager::Kwin)
            m_wm.start(u"dbus-run-session"_s, {u"--"_s, u"env"_s, u"KWIN_COMPOSE=N"_s, u"kwin_x11"_s, u"--replace"_s});
        else
            m_wm.start(u"dbus-run-session"_s, {u"--"_s, u"xfwm4"_s, u"--replace"_s, u"--compositor=off"_s});
    }
    if (!m_wm.waitForStarted(testing::deadline(5000)))
        return false;
    return m_connection->framesWindows(20000);
}

bool XServer::splitMonitors(const QList<QRect>& monitors, const QList<QSize>& millimetres)
{
    for (int i = 0; i < monitors.size(); ++i)
        if (!setMonitor(i, monitors[i], millimetres.value(i)))
            return false;
    int status = 0;
    run(m_display, u"xrandr"_s, {u"--listmonitors"_s}, &status);
    return status == 0;
}

bool XServer::setMonitor(int index, const QRect& m, QSize millimetres)
{
    const QSize mm =
        millimetres.isValid() ? millimetres : QSize(qRound(m.width() * 25.4 / 96), qRound(m.height() * 25.4 / 96));
    const QString geometry =
        u"%1/%2x%3/%4+%5+%6"_s.arg(m.width()).arg(mm.width()).arg(m.height()).arg(mm.height()).arg(m.x()).arg(m.y());
    // The first takes Xvfb's one output, whose own monitor would otherwise
    // stay, covering the whole screen over the others.
    int status = 0;
    run(m_display, u"xrandr"_s,
        {u"--setmonitor"_s, u"MONITOR%1"_s.arg(index), geometry, index == 0 ? u"screen"_s : u"none"_s}, &status);
    return status == 0;
}

bool XServer::removeMonitor(int index)
{
    int status = 0;
    run(m_display, u"xrandr"_s, {u"--delmonitor"_s, u"MONITOR%1"_s.arg(index)}, &status);
    return status == 0;
}

XServer::~XServer()
{
    m_wm.end();
    m_connection.reset(); // while the server is there to close it
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(3000))
        m_xvfb.kill();
    m_xvfb.waitForFinished();
}

Compositor::Compositor(const XServer& x, Kind kind)
{
    QProcessEnvironment env = cleanEnvironment(x.display(), m_runtime.path());
    // The compositor's window leaves the X screen's bottom row free, where
    // the pointer is parked: every click then enters its window, and the
    // compositor takes the pointer's place from that. With the pointer kept
    // inside, weston under load lost track of it and sent clicks to its
    // launcher in the top left corner.
    const QSize output = x.size() - QSize(0, 1);
    const QString size = u"%1x%2"_s.arg(output.width()).arg(output.height());
    const QString name = QFileInfo(socket()).fileName();
    m_process.setStandardOutputFile(m_runtime.filePath(u"compositor.log"_s));
    m_process.setStandardErrorFile(m_runtime.filePath(u"compositor.log"_s), QIODevice::Append);
    if (kind == Kind::Weston) {
        m_process.setProcessEnvironment(env);
        m_process.start(u"weston"_s,
                        {u"--backend=x11-backend.so"_s, u"--use-pixman"_s, u"--no-config"_s, u"--socket=%1"_s.arg(name),
                         u"--width=%1"_s.arg(output.width()), u"--height=%1"_s.arg(output.height())});
    } else if (kind == Kind::Mutter) {
        env.insert(u"MUTTER_DEBUG_DUMMY_MODE_SPECS"_s, size);
        m_process.setProcessEnvironment(env);
        m_process.start(u"dbus-run-session"_s, {u"--"_s, u"mutter"_s, u"--wayland"_s, u"--nested"_s, u"--no-x11"_s,
                                                u"--wayland-display=%1"_s.arg(name)});
    } else {
        // KDE's kwin_wayland carries a file capability (cap_sys_resource),
        // which a sandbox without new privileges refuses to run: a copy has none.
        const QString kwin = m_runtime.filePath(u"kwin_wayland"_s);
        QFile::copy(u"/usr/bin/kwin_wayland"_s, kwin);
        m_process.setProcessEnvironment(env);
        m_process.start(u"dbus-run-session"_s,
                        {u"--"_s, kwin, u"--x11-display"_s, x.display(), u"--socket"_s, name, u"--width"_s,
                         QString::number(output.width()), u"--height"_s, QString::number(output.height())});
    }
    // Ready once its socket is there: windows are shown by the compositor
    // itself, whether or not its shell client has drawn the desktop yet.
    m_ok = m_process.waitForStarted(testing::deadline(5000))
           && testing::waitFor([&] { return m_process.state() != QProcess::Running || QFileInfo::exists(socket()); },
                               20000)
           && m_process.state() == QProcess::Running;
}

namespace {

// The stack of each thread of a running process, where gdb is installed.
QString threadsOf(qint64 pid)
{
    if (QStandardPaths::findExecutable(u"gdb"_s).isEmpty())
        return u"(no gdb to show its threads)"_s;
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(u"gdb"_s, {u"-batch"_s, u"-p"_s, QString::number(pid), u"-ex"_s, u"thread apply all bt 25"_s});
    gdb.waitForFinished(testing::deadline(30000));
    return QString::fromLocal8Bit(gdb.readAll());
}

} // namespace

Program::Program(const XServer& x, double scale, const QHash<QString, QString>& environment) : m_x(x), m_scale(scale)
{
    QProcessEnvironment env = cleanEnvironment(x.display(), m_runtime.path());
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    if (scale != 1.0)
        env.insert(u"QT_SCALE_FACTOR"_s, QString::number(scale));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setChildProcessModifier(endsWithTheTest);
    m_process.start(qEnvironmentVariable("TAVIMORA_BIN"), {});
    // Started means painted: the top screen's colours are on the screen (on
    // Wayland, where only `origin` finds a window, the caller looks for them).
    m_wayland = environment.contains(u"WAYLAND_DISPLAY"_s);
    m_started =
        m_process.waitForStarted(testing::deadline(5000)) && (m_wayland || !window(u"Form1"_s, 10000).isEmpty());
    park(x);
}

Program::~Program()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Ended as a user ends it, so that a sanitizer build checks the ending
    // too: the close box of a mode screen, if one is open, then the top
    // screen's. Killed only where that cannot be done (Wayland) or fails.
    if (!m_wayland) {
        pause(false);
        for (const QString& caption : {u"Form2"_s, u"Form4"_s, u"Form1"_s})
            if (!windowId(caption).isEmpty())
                closeBox(caption);
        const int status = waitForExit(10000);
        if (status == 0)
            return;
        // Still running: what it shows and where each of its threads is, so
        // that a failure on a busy machine explains itself.
        // The stacks go to the output whole: a failure's message is cut short.
        const QString stuck = status == -1 ? u"; windows shown: %1"_s.arg(visibleWindows().join(u", "_s)) : QString();
        if (status == -1)
            qInfo().noquote() << threadsOf(m_process.processId());
        QTest::qVerify(false, "ending",
                       qPrintable(u"the program ended by its close boxes with status %1%2"_s.arg(status).arg(stuck)),
                       __FILE__, __LINE__);
    }
    m_process.kill();
    m_process.waitForFinished(3000);
}

int Program::xdotool(const QStringList& args) const
{
    QProcess p;
    p.setProcessEnvironment(cleanEnvironment(m_x.display()));
    p.start(u"xdotool"_s, args);
    p.waitForFinished(testing::deadline(10000));
    return p.exitCode();
}

QString Program::windowId(const QString& caption) const
{
    const unsigned long id = m_x.connection().findWindow(caption);
    return id ? QString::number(id) : QString();
}

namespace {

// A control of each screen filled with a colour of its own, shown from the start.
struct Signature {
    const char* control;
    QRgb fill;
};
const QHash<QString, Signature> kSignatures{
    {u"Form1"_s, {ui::TopNames::kSquare, 0xFFFFC0}},     // the calibration square
    {u"Form2"_s, {ui::ModeNames::kBackToTop, 0xFFC080}}, // トップ画面へ
    {u"Form4"_s, {ui::ModeNames::kBackToTop, 0xFFC080}},
};

} // namespace

bool Program::painted(const QString& caption, const QRect& window) const
{
    const auto signature = kSignatures.constFind(caption);
    if (signature == kSignatures.cend())
        return true; // a box of Qt's own: mapped is as much as can be told
    const QRect fill = area(window, place(caption, QString::fromUtf8(signature->control)));
    return testing::countColour(screenshot(), signature->fill, fill) > fill.width() * fill.height() / 2;
}

QRect Program::window(const QString& caption, int timeoutMs) const
{
    // Wine maps a window and, a moment later on a busy machine, moves it by
    // the frame it counts: there a window is where it stays for a quarter
    // of a second.
    const bool settles = qEnvironmentVariableIsSet("TAVIMORA_WINE");
    QRect found, last;
    QElapsedTimer since;
    testing::waitFor(
        [&] {
            const QString id = windowId(caption);
            if (id.isEmpty())
                return false;
            const QRect r = m_x.connection().geometry(id.toULong());
            if (r.isEmpty())
                return false;
            if (settles && (r != last || !since.isValid())) {
                last = r;
                since.start();
                return false;
            }
            if (settles && since.elapsed() < 250)
                return false;
            // Painted once is enough: later it may lie under another window.
            if (!m_painted.contains(id)) {
                if (!painted(caption, r))
                    return false;
                m_painted.insert(id);
            }
            found = r;
            return true;
        },
        timeoutMs);
    return found;
}

QPoint Program::origin(const QString& screen, const QString& control, QRgb fill, int timeoutMs) const
{
    const QRectF filled = area(QRect(), place(screen, control));
    QPoint found, seen(-1, -1);
    QElapsedTimer held; // how long the fill has been seen where it is now
    testing::waitFor(
        [&] {
            const QImage shot = screenshot();
            int left = shot.width(), top = shot.height(), right = -1, bottom = -1;
            for (int y = 0; y < shot.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
                for (int x = 0; x < shot.width(); ++x) {
                    if ((line[x] & 0xFFFFFF) != (fill & 0xFFFFFF))
                        continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            // A border drawn inside the control leaves the centre of its fill where it was.
            const QSizeF size(right - left + 1, bottom - top + 1);
            if (right < 0 || std::abs(size.width() - filled.width()) > 8
                || std::abs(size.height() - filled.height()) > 8)
                return false;
            // Where it has stayed for a tenth of a second: a compositor may
            // still be moving or scaling a window it has just mapped.
            const QPoint now = (QPointF(left + right + 1, top + bottom + 1) / 2 - filled.center()).toPoint();
            if (now != seen) {
                seen = now;
                held.start();
                return false;
            }
            if (held.elapsed() < 100)
                return false;
            found = now;
            return true;
        },
        timeoutMs);
    return found;
}

QList<QString> Program::visibleWindows() const
{
    QList<QString> captions;
    for (const QString& caption : {u"Form1"_s, u"Form2"_s, u"Form4"_s})
        if (!windowId(caption).isEmpty())
            captions << caption;
    return captions;
}

QRect Program::frame(const QString& caption) const
{
    const QRect client = window(caption);
    const QString out = property(caption, u"_NET_FRAME_EXTENTS"_s);
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QStringList parts = out.mid(out.indexOf(u'=') + 1).split(u',');
    if (client.isEmpty() || parts.size() != 4)
        return client;
    return client.adjusted(-parts[0].trimmed().toInt(), -parts[2].trimmed().toInt(), parts[1].trimmed().toInt(),
                           parts[3].trimmed().toInt());
}

QString Program::property(const QString& caption, const QString& name) const
{
    return QString::fromLatin1(run(m_x.display(), u"xprop"_s, {u"-id"_s, windowId(caption), name})).trimmed();
}

void Program::moveWindow(const QString& caption, QPoint to) const
{
    xdotool({u"windowmove"_s, windowId(caption), QString::number(to.x()), QString::number(to.y())});
}

QPoint Program::at(const QRect& window, double twipsX, double twipsY) const
{
    return e2e::at(window, twipsX, twipsY, m_scale);
}

QRect Program::area(const QRect& window, const Place& place) const { return e2e::area(window, place, m_scale); }

QPoint Program::centreOf(const QRect& window, const Place& place) const
{
    return e2e::centreOf(window, place, m_scale);
}

void Program::click(QPoint p) const
{
    m_x.connection().click(p);
    park(m_x);
}

void Program::key(const QString& keys) const { xdotool({u"key"_s, keys}); }

void Program::type(const QString& text) const { xdotool({u"type"_s, u"--delay"_s, u"20"_s, text}); }

bool Program::hasFocus(const QString& caption) const
{
    const QString id = windowId(caption);
    return !id.isEmpty() && m_x.connection().focus() == id.toULong();
}

bool Program::waitForFocus(const QString& caption) const
{
    return testing::waitFor([&] { return hasFocus(caption); });
}

void Program::typeInto(const QString& caption, QPoint p, const QString& text) const
{
    click(p);
    // Keys go to the window with the focus, which the program asks for when
    // it handles the click: until then they would go elsewhere.
    sync(caption);
    waitForFocus(caption);
    key(u"ctrl+a"_s);
    type(text);
}

int Program::wmMessage(const QString& message, const QString& caption) const
{
    const QString id = windowId(caption);
    if (id.isEmpty())
        return -1;
    QProcess p;
    p.setProcessEnvironment(cleanEnvironment(m_x.display()));
    p.start(u"/usr/bin/python3"_s, {qEnvironmentVariable("TAVIMORA_E2E_DIR") + u"/wm_message.py"_s, message, id});
    p.waitForFinished(testing::deadline(30000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void Program::closeBox(const QString& caption) const { wmMessage(u"close"_s, caption); }

bool Program::sync(const QString& caption) const
{
    // The first answer may leave the input that came before it still queued
    // in the program; it is delivered before the program reads the second ping.
    return wmMessage(u"ping"_s, caption) == 0 && wmMessage(u"ping"_s, caption) == 0;
}

QImage Program::screenshot() const { return m_x.connection().screen(); }

QImage Program::drawn(const QString& caption) const
{
    const QString id = windowId(caption);
    return id.isEmpty() ? QImage() : m_x.connection().window(id.toULong());
}

void Program::pause(bool paused) const { ::kill(pid_t(pid()), paused ? SIGSTOP : SIGCONT); }

int Program::waitForExit(int timeoutMs)
{
    if (!m_process.waitForFinished(testing::deadline(timeoutMs)))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
}

} // namespace e2e
