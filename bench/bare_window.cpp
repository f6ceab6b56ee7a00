// The yardstick for start-up: the smallest Qt Widgets program that shows a
// window of the top screen's size, centred, filled with the square's yellow.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.resize(700, 540);
    QRect frame = window.frameGeometry();
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
    return QApplication::exec();
}
