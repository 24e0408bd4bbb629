/*
 * Shows a plain-text description as rich text, cut to a number of lines and ended by a link that
 * toggles between the short and the full form. A new text, a toggle or a change of width leads to
 * `relayout`, which picks the form and uses `fits` to find the cut.
 */
#include "features/market/ui/stock_detail_v2/overview/stock_expandable_text.h"

#include "core/i18n.h"
#include "widgets/controls/control_style.h"

#include <QResizeEvent>

namespace tovra::market {

namespace {

QString expandableLink(const QString &key)
{
    return QStringLiteral("<a href=\"toggle\" style=\"color: %1; text-decoration: none;\">%2</a>")
        .arg(ctl::primaryColor().name(), i18n(key).toHtmlEscaped());
}

} // namespace

StockExpandableText::StockExpandableText(int collapsedLines, QWidget *parent)
    : QLabel(parent), m_lines(collapsedLines)
{
    setObjectName(QStringLiteral("StockExpandableText"));
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setFont(ctl::bodyMedium());
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Both links carry the same target, so the handler ignores it and just flips the state.
    connect(this, &QLabel::linkActivated, this, [this] { setExpanded(!m_expanded); });
}

void StockExpandableText::setFullText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void StockExpandableText::setExpanded(bool expanded)
{
    m_expanded = expanded;
    relayout();
}

void StockExpandableText::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // A new text can change the label's height and bring another resize. Reacting to width alone
    // keeps that from cutting the text again.
    if (event->size().width() != m_laidOutWidth)
        relayout();
}

// Measures the plain text wrapped at the current width, with a height too large to matter. With 3
// lines and a line spacing of 20, up to 60 pixels fit.
bool StockExpandableText::fits(const QString &text) const
{
    const QFontMetrics metrics(font());
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, std::max(width(), 1), 100000), Qt::TextWordWrap, text);
    return bounds.height() <= metrics.lineSpacing() * m_lines;
}

void StockExpandableText::relayout()
{
    m_laidOutWidth = width();
    const QString more = QStringLiteral("… ") + i18n(QStringLiteral("Read more"));
    if (m_expanded) {
        // The label renders rich text, so the description is escaped to show characters such as
        // `<` literally.
        setText(m_text.toHtmlEscaped() + QStringLiteral(" ") +
                expandableLink(QStringLiteral("Read less")));
        return;
    }
    if (fits(m_text)) {
        setText(m_text.toHtmlEscaped());
        return;
    }
    // The longest start that still fits with the link after it.
    qsizetype low = 0;
    qsizetype high = m_text.size();
    while (low < high) {
        // Rounding up guarantees progress: with low 3 and high 4, rounding down would test 3
        // forever. For 10 characters of which 6 fit, the tests run 5, 8, 6, 7 and end at 6.
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(m_text.left(middle) + more))
            low = middle;
        else
            high = middle - 1;
    }
    setText(m_text.left(low).toHtmlEscaped() + QStringLiteral("… ") +
            expandableLink(QStringLiteral("Read more")));
}

} // namespace tovra::market
