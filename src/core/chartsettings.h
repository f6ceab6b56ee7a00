#pragma once
// The chart's settings as the person typed them on the top screen: the
// viewing distance and the square's two sides, each text exactly as typed,
// and the monitor those sides belong to. The application owns them; the top
// screen edits them as they are typed; a mode screen reads the texts as
// numbers at every presentation.
#include "core/monitor.h"
#include "core/settings.h"

#include <QString>

namespace core {

// What the entries say before anything is typed, in the order of Entry:
// 300 cm, and the 61 mm that the square's sides measure at 96 dpi.
inline constexpr const char* kDefaultTexts[] = {"300", "61", "61"};

class ChartSettings {
public:
    ChartSettings();

    const SettingsTexts& texts() const { return m_texts; }
    QString text(Entry entry) const;
    void type(Entry entry, const QString& text);

    // The monitor the square's sides belong to.
    SquareHome& square() { return m_square; }
    const SquareHome& square() const { return m_square; }

private:
    SettingsTexts m_texts;
    SquareHome m_square;
};

} // namespace core
