/*
 * Shared support for the editor benchmarks: it builds a fixed stylesheet and sample paragraphs,
 * counts paint events, reads CPU time and scrolls a caret into view. Waiting is done by running
 * the Qt event loop, so an application object must exist before the waiting, painting and
 * scrolling helpers are used.
 */
#include "editor_bench_support.h"

#include "document_editor/attributed/attribution.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/ui/document_scrollable.h"
#include "document_editor/ui/single_column_document_layout.h"
#include "document_editor/ui/super_editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>

#include <ctime>

namespace tovra::document_editor::bench {

std::shared_ptr<const Stylesheet> benchStylesheet()
{
    TextStyle base;
    base.fontSize = 14.0;
    base.lineHeight = 1.5;
    base.color = QColor(0x22, 0x31, 0x3F);
    const StyleRule everyBlock{
        BlockSelector::all(), [base](const auto &, const auto &) {
            return StyleMap{{kTextStyleKey, base}, {kPaddingKey, CascadingPadding::all(16.0)}};
        }};
    // Works on a copy, so text without the bold attribution keeps the block's base style.
    const InlineTextStyler styler = [](const AttributionSet &attributions, const TextStyle &style) {
        TextStyle result = style;
        if (attributions.contains(boldAttribution()))
            result.fontWeight = 700;
        return result;
    };
    return std::make_shared<const Stylesheet>(Stylesheet{{everyBlock}, styler});
}

QList<DocumentNodePtr> benchParagraphs(int count)
{
    QList<DocumentNodePtr> nodes;
    for (int i = 0; i < count; ++i) {
        AttributedText text(QStringLiteral("Đoạn %1: cổ phiếu ngân hàng tăng mạnh trong phiên "
                                           "sáng, thanh khoản cải thiện và khối ngoại mua ròng "
                                           "#VNM.")
                                .arg(i));
        text.addAttribution(boldAttribution(), SpanRange{0, 6});
        // Ids follow the index, p0, p1 and so on, so they are unique within one list.
        nodes.append(std::make_shared<ParagraphNode>(QStringLiteral("p%1").arg(i), text));
    }
    return nodes;
}

PaintCounter::PaintCounter(const QWidget &window) : m_window(&window)
{
    // Filtering on the application catches paints of child widgets too, including ones created
    // later; the destructor ends the counting.
    qApp->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    qApp->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    // Paints in other top-level windows are ignored, as are those arriving once the window pointer
    // is null.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window &&
        static_cast<QWidget *>(watched)->window() == m_window) {
        ++events;
        // Sums the region's rectangles, not its bounding box: 100x20 and 50x10 add 2500 pixels.
        // Widening to long comes before the multiplication.
        for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
            pixels += long(rect.width()) * rect.height();
    }
    // Never consumes the event, so the widget still paints as usual.
    return false;
}

void waitMs(int ms)
{
    // A nested loop keeps timers and repaints running during the wait, which a plain sleep would
    // block.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processCpuSeconds()
{
    // CPU time covers all threads of the process and leaves out idle waiting; only the difference
    // between two readings is meaningful.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

bool scrollCaretIntoView(SuperEditor &control, const DocumentPosition &position)
{
    // A caret placed by the composer may start the editor's own reveal: it ends first.
    waitMs(2 * AutoScrollController::kRevealMs);
    QScrollBar *bar = control.documentScrollable().scrollPosition();
    QWidget *viewport = control.documentScrollable().viewport();
    const SingleColumnDocumentLayout &layout = control.documentLayout();
    if (bar == nullptr || viewport == nullptr)
        return false;
    // Blocks drawn for the first time learn their height and move the ones below: a few rounds.
    for (int round = 0; round < 4; ++round) {
        const auto rect = layout.getRectForPosition(position);
        if (!rect)
            return false;
        // Centres the caret: at y 1000 in a viewport 600 high the bar goes to 700. The bar clamps
        // the value, so near either end of the document the caret sits off centre.
        bar->setValue(int(rect->center().y()) - viewport->height() / 2);
        QApplication::processEvents();
        waitMs(20);
    }
    // Measured afresh, because the last round's events may have moved the block again.
    const auto rect = layout.getRectForPosition(position);
    if (!rect)
        return false;
    // Mapping through the widgets takes the current scroll offset into account, so the result
    // tells whether the caret's centre is really visible.
    const QPoint inViewport = layout.mapTo(viewport, rect->center().toPoint());
    return viewport->rect().contains(inViewport);
}

} // namespace tovra::document_editor::bench
