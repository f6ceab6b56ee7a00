// The floor for start-up: the least a Qt program must do to show what the top
// screen shows first. One window of the top screen's size, centred, that
// paints every caption of the top screen's table in its own font and colour
// over the controls' background colours, with no widgets, no style and no icon.
#include "core/twips.h"
#include "ui/form/fonts.h"
#include "ui/platform/monitors.h"
#include "ui/screens/topscreen.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class Captions : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const double dpi = ui::logicalDpi(this);
        for (const ui::ControlRow& row : ui::TopScreen::table()) {
            const ui::WindowPlace at = ui::windowPlace(ui::TopScreen::table(), row);
            const QRect r = twips::toRect(at.left, at.top, at.width, at.height, dpi);
            if (row.look.back != ui::kNone)
                painter.fillRect(r, QColor::fromRgb(QRgb(row.look.back)));
            painter.setPen(row.look.fore == ui::kNone ? Qt::black : QColor::fromRgb(QRgb(row.look.fore)));
            painter.setFont(ui::makeFont(row.font));
            const int align = row.look.style & ui::LookStyle::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
            painter.drawText(r, align | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(row.caption));
        }
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ui::useDesignFonts(app);
    Captions window;
    window.resize(twips::toRect(0, 0, ui::TopScreen::kWidth, ui::TopScreen::kHeight, ui::logicalDpi()).size());
    QRect frame(QPoint(), window.size());
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
    return QApplication::exec();
}
