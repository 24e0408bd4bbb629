/*
 * Shows a cut copy of a text it keeps whole: each resize cuts m_full afresh with elidedLines(), so
 * a label that grows gets its words back. sizeHint() takes its width from the whole text but its
 * height from the lines shown.
 */
#include "widgets/controls/clamped_label.h"

#include <QFontMetrics>
#include <QStringList>

namespace tovra {

ClampedLabel::ClampedLabel(QString text, int lines, QWidget *parent)
    : QLabel(parent), m_full(std::move(text)), m_lines(lines)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // Whole until a width cuts it: an empty text would ask for no room and be cut to "…".
    setText(m_full);
}

void ClampedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    const QString shown = elidedLines(m_full, font(), width(), m_lines);
    if (shown != text()) {
        setText(shown);
        updateGeometry();
    }
}

QSize ClampedLabel::sizeHint() const
{
    const int lineCount =
        int(qMin<qsizetype>(m_lines, qMax<qsizetype>(1, text().count(QLatin1Char('\n')) + 1)));
    // The whole text's width: a label cut while it had little room asks for all of it again.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString &line : m_full.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const QMargins margins = contentsMargins();
    return {widest + margins.left() + margins.right() + 2 * margin(),
            metrics.lineSpacing() * lineCount};
}

QSize ClampedLabel::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the label; resizeEvent() then cuts the text to fit.
    return {0, sizeHint().height()};
}

QString ClampedLabel::elidedLines(const QString &text, const QFont &font, int width, int lines)
{
    const QFontMetrics metrics(font);
    QString rest = text.simplified();
    QStringList shown;
    while (!rest.isEmpty() && int(shown.size()) < lines) {
        // The last line takes all that is left and elides it, so with one line no word break is
        // sought.
        if (int(shown.size()) == lines - 1) {
            shown.append(metrics.elidedText(rest, Qt::ElideRight, width));
            break;
        }
        int fit = int(rest.size());
        while (fit > 0 && metrics.horizontalAdvance(rest.left(fit)) > width)
            --fit;
        const qsizetype space = rest.left(fit).lastIndexOf(QLatin1Char(' '));
        // If eight characters of "hello world" fit, the space at 5 ends the line after "hello";
        // without a space the word itself is cut.
        if (fit < rest.size() && space > 0)
            fit = int(space);
        // At least one character goes, or a width too small for one would give empty lines and get
        // no further.
        shown.append(rest.left(qMax(fit, 1)));
        rest = rest.mid(qMax(fit, 1)).trimmed();
    }
    return shown.join(QLatin1Char('\n'));
}

} // namespace tovra
