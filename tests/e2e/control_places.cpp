// Prints where the controls a person can press or type into lie on each
// screen, as the program itself lays them out: JSON, in logical pixels from the
// top left of the window's client area. The soak test reads it, so that no
// place is written down twice.
#include "harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QJsonArray places(const QWidget* screen)
{
    QJsonArray rows;
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        const bool button = qobject_cast<const QAbstractButton*>(w);
        if (!button && !qobject_cast<const QLineEdit*>(w))
            continue;
        const QPoint at = w->mapTo(screen, QPoint(0, 0));
        rows.append(QJsonObject{{u"name"_s, w->objectName()},
                                {u"kind"_s, button ? u"button"_s : u"text"_s},
                                {u"x"_s, at.x()},
                                {u"y"_s, at.y()},
                                {u"width"_s, w->width()},
                                {u"height"_s, w->height()}});
    }
    return rows;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::initApplication();
    testing::Harness h;
    h.app.start();
    QJsonObject screens{{u"Form1"_s, places(h.app.top())}};
    h.app.openManual();
    screens.insert(u"Form2"_s, places(h.app.modeScreen()));
    h.app.openMeasurement();
    screens.insert(u"Form4"_s, places(h.app.modeScreen()));
    std::fputs(QJsonDocument(screens).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}
