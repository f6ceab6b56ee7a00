#pragma once
// The top screen Form1: the viewing distance and the two measured sides of
// the calibration square (the program's only settings), and the mode choice.
#include "core/chartsettings.h"
#include "core/monitor.h"
#include "ui/form/controltable.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class DisplayLights;

// The top screen's object names that its code refers to, by what each control is.
struct TopNames {
    static constexpr char kDistance[] = "Text1";         // the viewing distance, cm
    static constexpr char kHeight[] = "Text2";           // the square's measured height, mm
    static constexpr char kWidth[] = "Text3";            // the square's measured width, mm
    static constexpr char kToManual[] = "Command1";      // to mode I
    static constexpr char kToMeasurement[] = "Command2"; // to mode II
    static constexpr char kEnd[] = "Command3";           // the end of the program
    static constexpr char kMessage[] = "Message";        // what is wrong with an entry
    static constexpr char kSquare[] = "Shape1";          // the square measured with a ruler
    static constexpr char kRingLight[] = "RingLight";    // the profile the rings are drawn for
    static constexpr char kDistanceLabel[] = "Label2(3)";
    static constexpr char kHeightLabel[] = "Label2(9)";
    static constexpr char kWidthLabel[] = "Label2(10)";
};

class TopScreen final : public QWidget {
    Q_OBJECT
public:
    // `settings`: what the entries show, which this screen edits as they are
    // typed, with the monitor the square's sides belong to (set when they
    // are typed, and when the screen is first shown); `lights`: the light of
    // that monitor, which the rings are drawn for.
    TopScreen(core::ChartSettings& settings, const DisplayLights& lights, QWidget* parent = nullptr);
    static std::span<const ControlRow> table();
    static constexpr int kWidth = 10500, kHeight = 8100; // client area, twips

    const Controls& controls() const { return m_controls; }

Q_SIGNALS:
    void manualRequested();      // Command1, with usable settings
    void measurementRequested(); // Command2, with usable settings
    void endRequested();         // Command3 or the close box

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Checks the entries: if one is unusable, says why and puts the focus on
    // it. Whether all three are usable.
    bool acceptSettings();
    QString drawingLimit(const core::Settings& settings) const;
    core::Monitor squareMonitor() const; // the one under the square's centre
    void monitorsChanged();
    // The message line, worked out afresh from the entries as typed and the
    // monitors as they are: what is wrong with an entry (once a mode button
    // has been pressed, until it is mended), else what the note on the
    // settings says.
    void updateNotes();
    // A sentence of the message line, and whether it tells of an error.
    struct Note {
        QString text;
        bool error = false;
        bool operator==(const Note&) const = default;
    };
    // The square not measured, or measured elsewhere; what the monitor's
    // report says of the sides; the rings that do not fit the mode screens;
    // the gaps that cannot be drawn. The first that holds, or none.
    Note noteOnSettings(const core::SettingsCheck& check) const;
    // Under the entries: the colour profile the rings are drawn for, where
    // it is not sRGB.
    void showLight();

    Controls m_controls;
    QLineEdit* m_distanceBox;     // Text1: viewing distance, cm
    QLineEdit* m_heightBox;       // Text2: measured height of the square, mm
    QLineEdit* m_widthBox;        // Text3: measured width of the square, mm
    QPushButton* m_toManual;      // Command1: to mode I, the manual screen Form2
    QPushButton* m_toMeasurement; // Command2: to mode II, the measurement screen Form4
    QPushButton* m_end;           // Command3: end the program
    QLabel* m_message;            // Message: what is wrong with an entry, beside the mode buttons
    QWidget* m_square;            // Shape1: the square measured with a ruler
    QLabel* m_light;              // RingLight: the profile the rings are drawn for
    core::ChartSettings& m_settings;
    core::SquareHome& m_home; // the settings' square
    const DisplayLights& m_lights;
    QString m_entryError; // from a click on a mode button, while the entry is still unusable
    Note m_shown;         // what the message line says now
};

} // namespace ui
