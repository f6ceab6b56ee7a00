#pragma once
// Fakes for the seams of the program and a harness that runs the real
// application object with them.
#include "chart/direction.h"
#include "shell/application.h"
#include "shell/printing.h"
#include "shell/services.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace testing {

// Font substitutes, style, C locale: once per test program.
void initApplication();

struct CountingBeeper : shell::Beeper {
    int count = 0;
    void beep() override { ++count; }
};

// Answers every box at once, or, with `hold`, keeps the question open until the
// test answers it through `pending`.
struct ScriptedDialogs : shell::Dialogs {
    bool answer = true;  // to every question
    QString path;        // given when a file name is asked for
    bool hold = false;
    std::function<void(bool)> pending;
    QStringList asked, told;
    int pathsAsked = 0;
    void ask(QWidget*, const QString& text, std::function<void(bool)> answered) override;
    void savePath(QWidget*, const QString&, std::function<void(const QString&)> chosen) override;
    void tell(QWidget*, const QString& text) override;
};

// A printer that writes each page into a PDF file.
struct PdfSink : shell::PrintSink {
    bool present = true;
    QString path;
    int pages = 0;
    QImage lastPage;
    bool available() const override { return present; }
    QString name() const override { return QStringLiteral("pdf"); }
    bool print(const QImage& page) override;
};

struct Harness {
    explicit Harness(std::uint32_t seed = 20261213);
    CountingBeeper beeper;
    chart::DirectionDraw draw;
    PdfSink sink;
    ScriptedDialogs dialogs;
    shell::Application app;
};

template <typename T = QWidget>
T* child(const QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QString::fromUtf8(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void click(const QWidget* parent, const char* name);

// The caption of a label or button, the text of a text box.
QString caption(const QWidget* control);
inline QString text(const QWidget* parent, const char* name) { return caption(child(parent, name)); }

// The logical-pixel rectangle of a control given in twips at 96 dpi (15 twips a pixel).
QRect expectedRect(int left, int top, int width, int height);

// The gap side of the ring drawn on a mode screen, read from its picture; -1 if none.
int drawnGap(QWidget* screen);

// Counts pixels of exactly this colour, in `area` if one is given.
int countColour(const QImage& image, QRgb colour, const QRect& area = {});

} // namespace testing
