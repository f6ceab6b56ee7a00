// The result on paper: printed to a real CUPS queue, or saved as a PDF when
// there is no printer, and read back with the PDF tools.
#include "checks.h"
#include "printedpage.h"
#include "ringchecks.h"
#include "smalldisk.h"
#include "suite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace e2e;

class TestPrinting : public e2e::Suite {
    Q_OBJECT
private Q_SLOTS:
    void printsToTheDefaultPrinter();
    void refusedNeverTakenForPrinted();
    void withoutPrinterSavesPdf();
    void toldWhenThePageDoesNotComeOut_data();
    void toldWhenThePageDoesNotComeOut();
    void endsWhileAJobIsFollowed();
    void unwrittenPageNeverSent();
};

namespace {

// Form4 in its result state after two "？" answers, each clicked once the
// ring it answers is shown; empty if the result does not show.
QRect measureToResult(Program& p)
{
    const QRect topWindow = p.window(u"Form1"_s);
    p.click(p.centreOf(topWindow, e2e::topControl(ui::TopNames::kToMeasurement)));
    const QRect measurementWindow = p.window(u"Form4"_s);
    RingMeasure ring = waitForRing(p, measurementWindow, [](const RingMeasure& r) { return r.found; });
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kDontKnow)));
    ring = waitForRing(p, measurementWindow, [&, before = ring](const RingMeasure& r) { return another(r, before); });
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kDontKnow)));
    // The result: the cyan logMAR label.
    const QRect label =
        p.area(QRect(QPoint(), measurementWindow.size()), e2e::measurementControl(ui::MeasurementNames::kLogMarResult));
    const bool shown = testing::waitFor(
        [&] { return testing::countColour(p.screenshot().copy(measurementWindow), 0x80FFFF, label) > 1000; });
    return shown ? measurementWindow : QRect();
}

// A queue of the test's own on the pass's CUPS daemon (./test.sh's, as root),
// removed with the object. A cups-pdf queue writes its pages into a folder
// of its own, so that no other test's page is taken for its.
class Queue {
public:
    Queue(const QString& cups, const QString& name, const QString& device)
        : m_cups(cups), m_name(u"tavimora-"_s + name + u"-"_s + QString::number(QCoreApplication::applicationPid())),
          m_out(cups + u"/out-"_s + m_name)
    {
        QString uri = device;
        if (device == u"cups-pdf"_s) {
            uri = u"cups-pdf:/"_s + m_name;
            QDir().mkpath(m_out);
            QFile::setPermissions(m_out, QFileDevice::Permissions(0x7777)); // cups-pdf writes as lp
            QFile conf(pdfConf());
            m_ok = conf.open(QIODevice::WriteOnly)
                   && conf.write(u"Out %1\nAnonDirName %1\nLabel 0\n"_s.arg(m_out).toUtf8()) > 0;
            conf.close();
        } else {
            m_ok = true;
        }
        m_ok = m_ok
               && run({u"lpadmin"_s, u"-p"_s, m_name, u"-v"_s, uri, u"-E"_s, u"-m"_s,
                       u"lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"_s, u"-o"_s, u"pdftops-renderer-default=pdftops"_s});
    }
    ~Queue()
    {
        run({u"cancel"_s, u"-a"_s, m_name});
        run({u"lpadmin"_s, u"-x"_s, m_name});
        QFile::remove(pdfConf());
    }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    bool ok() const { return m_ok; }
    QString name() const { return m_name; }
    QString out() const { return m_out; }
    // A CUPS command on this daemon, "%q" standing for the queue; whether it succeeded.
    bool run(QStringList command, QString* output = nullptr) const
    {
        command.replaceInStrings(u"%q"_s, m_name);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CUPS_SERVER"_s, m_cups + u"/cups.sock"_s);
        process.setProcessEnvironment(env);
        process.start(command.takeFirst(), command);
        const bool done = process.waitForFinished(testing::deadline(10000)) && process.exitCode() == 0;
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput());
        return done;
    }
    // The jobs not yet completed.
    int jobsWaiting() const { return jobs(false); }
    // Every job the queue was ever given, completed or not.
    int jobsEver() const { return jobs(true); }

private:
    int jobs(bool ever) const
    {
        QString listed;
        QStringList command{u"lpstat"_s};
        if (ever)
            command << u"-W"_s << u"all"_s;
        run(command << u"-o"_s << m_name, &listed);
        return int(listed.split(u'\n', Qt::SkipEmptyParts).size());
    }
    QString pdfConf() const { return u"/etc/cups/cups-pdf-"_s + m_name + u".conf"_s; }
    QString m_cups, m_name, m_out;
    bool m_ok = false;
};

// A port on this machine that listens while the object lives: the system
// completes connections to it, and no one ever reads them. Once closed, a
// port no one listens on.
class ListeningPort {
public:
    ListeningPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* any = reinterpret_cast<sockaddr*>(&address);
        if (m_socket >= 0 && ::bind(m_socket, any, size) == 0 && ::listen(m_socket, 16) == 0
            && ::getsockname(m_socket, any, &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~ListeningPort() { close(); }
    ListeningPort(const ListeningPort&) = delete;
    ListeningPort& operator=(const ListeningPort&) = delete;

    int port() const { return m_port; } // 0 if none could be had
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

private:
    int m_socket;
    int m_port = 0;
};

// The environment of a program that prints to `queue`, as its user's default printer.
QHash<QString, QString> printingTo(const QString& cups, const Queue& queue)
{
    return {{u"CUPS_SERVER"_s, cups + u"/cups.sock"_s}, {u"PRINTER"_s, queue.name()}};
}

// The result as the program draws it, whatever covers the window.
bool resultDrawn(const Program& p, const QRect& measurementWindow)
{
    const QRect label =
        p.area(QRect(QPoint(), measurementWindow.size()), e2e::measurementControl(ui::MeasurementNames::kLogMarResult));
    return testing::countColour(p.drawn(u"Form4"_s), 0x80FFFF, label) > 1000;
}

// Waits for one complete PDF file in `folder`, its end-of-file marker
// written; its path, or empty.
// The printed result page against the screen it was printed from: fonts, no
// picture under 200 pixels an inch, the result label, and the ring at the
// screen's place and size, mapped through the answer panel, within 2 %, its
// gap the same way.
[[nodiscard]] bool printedAsShown(const Program& p, PrintedPage page, const QImage& screen)
{
    CHECK_COMPARE(page.pages, 1);
    // A page across may come as a sheet upright with the page turned a
    // quarter anticlockwise, as a printer takes it: turn it back.
    if ((page.image.width() > page.image.height()) != (screen.width() > screen.height()))
        page.image = page.image.transformed(QTransform().rotate(90));
    // Wine's PostScript driver sends texts as shapes, without their fonts' names.
    CHECK2(e2e::underWine() || page.fonts.filter(u"IPAPGothic"_s).size() > 0,
           qPrintable(u"fonts: "_s + page.fonts.join(u", "_s)));
    for (double ppi : page.ppi)
        CHECK2(ppi >= 200, qPrintable(u"a picture at %1 pixels an inch"_s.arg(ppi)));
    int cyan = 0, black = 0;
    countPrinted(page.image, &cyan, &black);
    CHECK2(cyan > 500, qPrintable(QString::number(cyan))); // the result label
    const RingMeasure shown = e2e::measureRing(screen, p.area(screen.rect(), e2e::kRingField));
    CHECK(shown.found);
    const QRectF from = pinkPanel(screen), to = pinkPanel(page.image);
    CHECK2(from.width() > 100 && to.width() > 100, "no answer panel");
    const double scale = to.width() / from.width();
    const QRectF expected(to.topLeft() + (shown.outer.topLeft() - from.topLeft()) * scale, shown.outer.size() * scale);
    const RingMeasure printed = e2e::measureRing(page.image, expected.toAlignedRect().adjusted(-20, -20, 20, 20));
    CHECK2(printed.found, "no ring on the page");
    CHECK_COMPARE(printed.gap, shown.gap);
    const QString off = e2e::ringOffBy(printed, expected, 0.02);
    CHECK2(off.isEmpty(), qPrintable(off + u" on the page"_s));
    // Bold as on the screen: the bold sentence's ink against a plain label's,
    // on paper over the same on the screen. The design faces have no bold of
    // their own; set regular on paper the sentence gives 0.70, emboldened by
    // the PDF writer 0.84 (a lighter bold than the screen's at 96 dpi).
    const auto onPage = [&](const QRect& r) {
        return QRectF(to.topLeft() + (QPointF(r.topLeft()) - from.topLeft()) * scale, QSizeF(r.size()) * scale)
            .toAlignedRect();
    };
    const QRect bold = p.area(screen.rect(), e2e::measurementControl(ui::MeasurementNames::kResultWords0)),
                plain = p.area(screen.rect(), e2e::measurementControl(ui::MeasurementNames::kDecimalResult));
    const double boldness =
        (ink(page.image, onPage(bold)) / ink(screen, bold)) / (ink(page.image, onPage(plain)) / ink(screen, plain));
    CHECK2(boldness > 0.77, qPrintable(u"bold on paper %1 of the screen's"_s.arg(boldness)));
    return true;
}

// "No" to the PDF offered in the box `told`: by Escape, or under Wine by its
// button.
bool declinePdf(Program& p, const QRect& told)
{
    if (e2e::underWine()) {
        // Keys reach no box there: its いいえ button, at the box's lower right, is clicked.
        p.click(told.bottomRight() - QPoint(46, 17));
    } else {
        p.click(told.center());
        CHECK(p.waitForFocus(u"Tavimora"_s));
        p.key(u"Escape"_s);
    }
    CHECK(testing::waitFor([&] { return p.visibleWindows() == QList<QString>{u"Form1"_s, u"Form4"_s}; }));
    return true;
}

// Under Wine, once a box has been answered, the program answers and its
// ＥＮＤ ends it: a box left open would block both.
bool endedAfterABox(Program& p, const QRect& measurementWindow)
{
    if (e2e::underWine()) {
        CHECK2(p.sync(u"Form4"_s), "no answer after the box");
        p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::ModeNames::kEnd)));
        CHECK(p.waitForExit() == 0);
    }
    return true;
}

} // namespace

void TestPrinting::printsToTheDefaultPrinter()
{
    const QString cups = qEnvironmentVariable("TAVIMORA_CUPS_DIR");
    if (cups.isEmpty())
        QSKIP("no CUPS queue of the tests' own (./test.sh starts one)");
    const QString out = cups + u"/out"_s;
    for (const QFileInfo& old : QDir(out).entryInfoList({u"*.pdf"_s}, QDir::Files))
        QFile::remove(old.filePath());
    Program p(x(), 1.0, {{u"CUPS_SERVER"_s, cups + u"/cups.sock"_s}});
    const QRect measurementWindow = measureToResult(p);
    QVERIFY2(!measurementWindow.isEmpty(), "no result to print");
    const QImage screen = p.screenshot().copy(measurementWindow);
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint))); // "ｐｒｉｎｔ"
    const QString pdf = completePdf(out);
    QVERIFY2(!pdf.isEmpty(), "no PDF arrived from the cups-pdf queue");
    QVERIFY(printedAsShown(p, readPdf(pdf), screen));
    QVERIFY(p.sync(u"Form4"_s));
    if (e2e::underWine()) {
        // Wine's spooler lists no job and says nothing of one: the page is
        // told as not known to be printed, with the PDF offered.
        const QRect told = p.window(u"Tavimora"_s, 5000);
        QVERIFY2(!told.isEmpty(), "a page the spooler said nothing of was taken for printed");
        QVERIFY(declinePdf(p, told));
        QVERIFY(endedAfterABox(p, measurementWindow));
        return;
    }
    // The page came out: nothing is said, then or once the job is known completed.
    QVERIFY(p.window(u"Tavimora"_s, 3000).isEmpty());
    QCOMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
}

// The default queue refuses jobs (cupsreject): whatever the print system
// shows of it is told, and the page is never taken for one that came out.
// On Linux the queue's refusal itself is told (toldWhenThePageDoesNotComeOut);
// under Wine, whose spooler hands the page to CUPS and says nothing of it.
void TestPrinting::refusedNeverTakenForPrinted()
{
    const QString cups = qEnvironmentVariable("TAVIMORA_CUPS_DIR");
    if (cups.isEmpty())
        QSKIP("no CUPS daemon of the tests' own (./test.sh starts one as root)");
    const Queue queue(cups, u"refused"_s, u"cups-pdf"_s);
    QVERIFY(queue.ok());
    QVERIFY(queue.run({u"cupsreject"_s, u"-r"_s, u"点検中"_s, u"%q"_s}));
    Program p(x(), 1.0, printingTo(cups, queue));
    const QRect measurementWindow = measureToResult(p);
    QVERIFY2(!measurementWindow.isEmpty(), "no result to print");
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint))); // "ｐｒｉｎｔ"
    // CUPS's refusal is told at once. Wine 10's spooler offers CUPS the page
    // again and again and never returns it, which the program tells within
    // its 10 s as a page not known to be printed.
    const QRect told = p.window(u"Tavimora"_s, 15000);
    QVERIFY2(!told.isEmpty(), "a refused page was taken for printed");
    QCOMPARE(queue.jobsEver(), 0);
    QVERIFY(QDir(queue.out()).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());
    QVERIFY(declinePdf(p, told));
    QVERIFY(resultDrawn(p, measurementWindow));
    QVERIFY(endedAfterABox(p, measurementWindow));
}

void TestPrinting::toldWhenThePageDoesNotComeOut_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("before"); // what is done to the queue before the click
    QTest::addColumn<int>("jobs");           // jobs waiting once told
    QTest::newRow("refused (cupsreject)") << u"cups-pdf"_s << QStringList{u"cupsreject -r 点検中 %q"_s} << 0;
    QTest::newRow("paused (cupsdisable)") << u"cups-pdf"_s << QStringList{u"cupsdisable %q"_s} << 1;
    // A backend that cannot connect gives up after a second and the job is held.
    QTest::newRow("unreachable (device)") << u"socket://127.0.0.1:%port/?contimeout=1"_s << QStringList() << 1;
    // One that retries for ever, as a network printer's queue does by default.
    QTest::newRow("retrying (unreachable device)") << u"socket://127.0.0.1:%port"_s << QStringList() << 1;
}

// The queue refuses, is paused, or its device cannot be reached: the person is
// told within 5 s of the click (of CUPS's report for the device), the result
// stays and the program answers; a paused queue's page comes out once resumed.
void TestPrinting::toldWhenThePageDoesNotComeOut()
{
    QFETCH(QString, device);
    QFETCH(QStringList, before);
    QFETCH(int, jobs);
    const QString cups = qEnvironmentVariable("TAVIMORA_CUPS_DIR");
    if (cups.isEmpty())
        QSKIP("no CUPS daemon of the tests' own (./test.sh starts one as root)");
    ListeningPort closed; // a port no one listens on, once closed
    QVERIFY(closed.port() > 0);
    device.replace(u"%port"_s, QString::number(closed.port()));
    closed.close();
    const Queue queue(cups, QString::fromLatin1(QTest::currentDataTag()).section(u' ', 0, 0), device);
    QVERIFY(queue.ok());
    for (const QString& command : before)
        QVERIFY(queue.run(command.split(u' ')));
    Program p(x(), 1.0, printingTo(cups, queue));
    const QRect measurementWindow = measureToResult(p);
    QVERIFY2(!measurementWindow.isEmpty(), "no result to print");
    QElapsedTimer clicked;
    clicked.start();
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint))); // "ｐｒｉｎｔ"
    // The device's trouble counts once reported for 2 s, after a second of trying.
    const int bound = jobs && before.isEmpty() ? 5000 + 3000 : 5000;
    const QRect told = p.window(u"Tavimora"_s, bound);
    QVERIFY2(!told.isEmpty(), "nothing said");
    QVERIFY2(clicked.elapsed() < testing::deadline(bound), qPrintable(QString::number(clicked.elapsed())));
    QVERIFY(p.sync(u"Form4"_s)); // the program answers
    QVERIFY(resultDrawn(p, measurementWindow));
    QCOMPARE(queue.jobsWaiting(), jobs);
    QVERIFY(QDir(queue.out()).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());
    // "No": the PDF is not wanted; the result stays.
    p.click(told.center());
    QVERIFY(p.waitForFocus(u"Tavimora"_s));
    p.key(u"Escape"_s);
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    QVERIFY(resultDrawn(p, measurementWindow));
    if (before.contains(u"cupsdisable %q"_s)) {
        QVERIFY(queue.run({u"cupsenable"_s, u"%q"_s}));
        QVERIFY2(!completePdf(queue.out()).isEmpty(), "no page once the printer was resumed");
    }
}

// A page printed while another is followed (its device takes the data and
// never finishes) is sent at once; ＥＮＤ then ends the program at once, with status 0.
void TestPrinting::endsWhileAJobIsFollowed()
{
    const QString cups = qEnvironmentVariable("TAVIMORA_CUPS_DIR");
    if (cups.isEmpty())
        QSKIP("no CUPS daemon of the tests' own (./test.sh starts one as root)");
    const ListeningPort printer; // connections completed by the system, never read
    QVERIFY(printer.port() > 0);
    const Queue queue(cups, u"busy"_s, u"socket://127.0.0.1:%1"_s.arg(printer.port()));
    QVERIFY(queue.ok());
    Program p(x(), 1.0, printingTo(cups, queue));
    const QRect measurementWindow = measureToResult(p);
    QVERIFY2(!measurementWindow.isEmpty(), "no result to print");
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint)));
    QVERIFY(testing::waitFor([&] { return queue.jobsWaiting() == 1; }));
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint)));
    QVERIFY(testing::waitFor([&] { return queue.jobsWaiting() == 2; }));
    QVERIFY(p.sync(u"Form4"_s));
    QElapsedTimer ending;
    ending.start();
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::ModeNames::kEnd))); // "ＥＮＤ"
    QCOMPARE(p.waitForExit(testing::deadline(1000)), 0);
    QVERIFY2(ending.elapsed() < testing::deadline(1000), qPrintable(QString::number(ending.elapsed())));
    QVERIFY(p.window(u"Tavimora"_s, 0).isEmpty());
}

// The page for the printer goes through a file of its own: where its disk is
// full, the person is told, and nothing reaches the queue, not even the start
// of the page that had room.
void TestPrinting::unwrittenPageNeverSent()
{
    const QString cups = qEnvironmentVariable("TAVIMORA_CUPS_DIR");
    if (cups.isEmpty())
        QSKIP("no CUPS daemon of the tests' own (./test.sh starts one as root)");
    if (!testing::SmallDisk::privateMounts())
        QSKIP("no mounts of the test's own for a full disk");
    QTemporaryDir temp;
    testing::SmallDisk disk;
    QVERIFY(disk.mountOn(temp.path(), false));
    QVERIFY(testing::SmallDisk::fill(temp.path(), 8 * 1024));
    const Queue queue(cups, u"full"_s, u"cups-pdf"_s);
    QVERIFY(queue.ok());
    QHash<QString, QString> environment = printingTo(cups, queue);
    environment.insert(u"TMPDIR"_s, temp.path()); // where the program writes the printer's page
    Program p(x(), 1.0, environment);
    const QRect measurementWindow = measureToResult(p);
    QVERIFY2(!measurementWindow.isEmpty(), "no result to print");
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint))); // "ｐｒｉｎｔ"
    const QRect told = p.window(u"Tavimora"_s);
    QVERIFY2(!told.isEmpty(), "nothing said");
    QVERIFY(p.sync(u"Form4"_s));
    QCOMPARE(queue.jobsEver(), 0);
    QVERIFY(QDir(queue.out()).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());
    QCOMPARE(QDir(temp.path()).entryList(QDir::Files), QStringList{u"filler"_s}); // nothing left behind
    p.click(told.center());
    QVERIFY(p.waitForFocus(u"Tavimora"_s));
    p.key(u"Escape"_s); // no PDF either
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    QVERIFY(resultDrawn(p, measurementWindow));
}

void TestPrinting::withoutPrinterSavesPdf()
{
    QTemporaryDir dir;
    Program p(x(), 1.0, {{u"CUPS_SERVER"_s, dir.filePath(u"no-cups.sock"_s)}});
    const QRect measurementWindow = measureToResult(p);
    QVERIFY2(!measurementWindow.isEmpty(), "no result to print");
    const QImage screen = p.screenshot().copy(measurementWindow);
    p.click(p.centreOf(measurementWindow, e2e::measurementControl(ui::MeasurementNames::kPrint)));
    const QRect question = p.window(u"Tavimora"_s);
    QVERIFY2(!question.isEmpty(), "no message about the missing printer");
    p.click(question.center()); // the message box takes the keyboard
    QVERIFY(p.waitForFocus(u"Tavimora"_s));
    p.key(u"Return"_s); // "Yes": save as PDF
    QVERIFY(!p.window(u"PDF ファイルとして保存"_s).isEmpty());
    QVERIFY(p.waitForFocus(u"PDF ファイルとして保存"_s));
    QVERIFY(p.sync(u"PDF ファイルとして保存"_s)); // drawn, its name box focused
    const QString path = dir.filePath(u"copy.pdf"_s);
    p.key(u"ctrl+a"_s);
    p.type(path);
    p.key(u"Return"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 1000, testing::deadline(10000));
    QVERIFY(!p.window(u"Tavimora"_s).isEmpty()); // "saved" is said
    QVERIFY(p.waitForFocus(u"Tavimora"_s));
    p.key(u"Return"_s);
    WAIT_COMPARE(p.visibleWindows(), (QList<QString>{u"Form1"_s, u"Form4"_s}));
    const QString pdf = completePdf(dir.path());
    QCOMPARE(pdf, path);
    const PrintedPage page = readPdf(pdf);
    QVERIFY(printedAsShown(p, page, screen));
    // The result sentence as text that can be searched and copied.
    const QString text = QString(page.text).remove(QRegularExpression(u"\\s"_s));
    for (const QString& words :
         {u"あなたの視力は"_s, u"測定距離"_s, u"ｃｍで"_s, u"logMAR"_s, u"小数視力"_s, u"です"_s})
        QVERIFY2(text.contains(words), qPrintable(words + u" is not in: "_s + page.text));
}

int e2e::runPrinting(int argc, char** argv)
{
    TestPrinting suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_printing.moc"
