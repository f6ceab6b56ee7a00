#include "ui/printing/pagerecording.h"

#include <QPainter>
#include <QWidget>
#include <utility>
#include <vector>

namespace ui {
namespace {

// While a page is recorded, the window's texts are set in fonts that may fall
// back to other fonts. Qt's PDF writer emboldens and slants a face that has no
// bold or italic of its own only for such a font; the screens' fonts may not
// fall back (that would cost a search through the system's fonts at start-up).
class PaperFonts {
public:
    explicit PaperFonts(QWidget* window)
    {
        // The window's font reaches the controls that have none of their own.
        m_set.push_back({window, window->testAttribute(Qt::WA_SetFont) ? window->font() : QFont()});
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->testAttribute(Qt::WA_SetFont))
                m_set.push_back({w, w->font()});
        for (const auto& [widget, font] : m_set) {
            QFont paper = widget->font();
            paper.setStyleStrategy(QFont::StyleStrategy(paper.styleStrategy() & ~QFont::NoFontMerging));
            widget->setFont(paper);
        }
    }
    ~PaperFonts()
    {
        for (const auto& [widget, font] : m_set)
            widget->setFont(font); // an empty font: the window's own inherited again
    }
    PaperFonts(const PaperFonts&) = delete;
    PaperFonts& operator=(const PaperFonts&) = delete;

private:
    std::vector<std::pair<QWidget*, QFont>> m_set;
};

} // namespace

QPicture recordPage(QWidget* window)
{
    QPicture page;
    {
        const PaperFonts fonts(window);
        QPainter painter(&page);
        // The controls see a painter that draws no pixels, and draw shapes and text.
        window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    page.setBoundingRect(QRect(QPoint(), window->size()));
    return page;
}

void playPage(QPainter& painter, const QPicture& page)
{
    // A picture plays in its own logical pixels stretched to the device's
    // resolution (a 1200-dpi printer would show a twelfth of the page); undo
    // that, so that the painter's own transformation alone places the page.
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(qreal(page.logicalDpiX()) / device->logicalDpiX(), qreal(page.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

} // namespace ui
