#pragma once
// Form1, the top screen: the viewing distance and the two measured sides of
// the calibration square (the program's only settings), and the mode choice.
#include "chart/settings.h"
#include "shell/toolkit.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // The three settings exactly as typed, read afresh at every presentation.
    chart::SettingsTexts settingsTexts() const;
    const Controls& controls() const { return m_controls; }

Q_SIGNALS:
    void manualRequested();      // Command1, with usable settings
    void measurementRequested(); // Command2, with usable settings
    void endRequested();         // Command3 or the close box

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool settingsUsable();
    void sayDrawingLimit(const chart::Settings& settings);

    Controls m_controls;
    QLineEdit* Text1;      // viewing distance, cm
    QLineEdit* Text2;      // measured height of the square, mm
    QLineEdit* Text3;      // measured width of the square, mm
    QPushButton* Command1; // to mode I, the manual mode screen Form2
    QPushButton* Command2; // to mode II, the measurement screen Form4
    QPushButton* Command3; // end the program
    QLabel* Message;       // what is wrong with an entry, beside the mode buttons
};

} // namespace shell
