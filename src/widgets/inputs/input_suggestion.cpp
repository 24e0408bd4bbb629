/*
 * Proposes amounts for a money field and shows them as a row of chips to tap. A change of text
 * runs initValue(), which computes the amounts and has items() throw the old chips away and build
 * new ones; without amounts the row hides and folds to height 0. A tap passes the amount to the
 * callback and changes nothing here itself; the row follows when the owner sets the new text.
 */
#include "widgets/inputs/input_suggestion.h"

#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <limits>

namespace tovra {

namespace {
constexpr qint64 kSuggestionDefaultMax = 100000000;
constexpr int kChipSpace = 6;

/// value x 10^power, or none past the 64-bit range.
std::optional<qint64> suggestionScaled(qint64 value, int power)
{
    qint64 out = value;
    for (int i = 0; i < power; ++i) {
        // Tested before multiplying, as signed overflow is undefined; at or below a tenth of the
        // largest value, ten times it still fits.
        if (out > std::numeric_limits<qint64>::max() / 10)
            return std::nullopt;
        out *= 10;
    }
    return out;
}

class SuggestionChip final : public QAbstractButton
{
public:
    SuggestionChip(const QString &text, QWidget *parent) : QAbstractButton(parent)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        // Measured from the text, so the text has to be set first.
        setFixedSize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics metrics(chipFont());
        return {16 + metrics.horizontalAdvance(text()) + 16, 4 + metrics.height() + 6};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = ctl::primaryColor();
        fill.setAlphaF(0.2F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        painter.setFont(chipFont());
        painter.setPen(ctl::primaryColor());
        // The same margins that sizeHint() adds: 16 at the sides, 4 above and 6 below.
        painter.drawText(rect().adjusted(16, 4, -16, -6), Qt::AlignCenter, text());
    }

private:
    [[nodiscard]] static QFont chipFont()
    {
        QFont font = ctl::displaySmall();
        font.setPixelSize(14);
        font.setWeight(QFont::ExtraBold);
        return font;
    }
};
} // namespace

QList<qint64> inputSuggestionValues(const QString &text, std::optional<qint64> maximum)
{
    // Separators and currency signs drop out, so "1,250" counts as 1250; a minus sign or decimal
    // point is ignored too.
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    QList<qint64> out;
    if (digits.isEmpty()) {
        if (!maximum)
            out = {100000, 500000, 1000000};
        return out;
    }
    // One trailing zero goes, so "5" and "50" give the same proposals, while "500" counts as 50.
    if (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    bool ok = false;
    qint64 a = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
    // No digits left, or a number past the 64-bit range, both end as 0 and so without proposals.
    if (!ok)
        a = 0;
    if (a == 0)
        return out;
    // With 5 typed and a maximum of 1000000 this gives 5000, 50000 and 500000; a maximum of 60000
    // keeps the first two.
    for (int k = 3; k <= 5; ++k) {
        const auto candidate = suggestionScaled(a, k);
        if (maximum && candidate && *candidate <= *maximum)
            out.append(*candidate);
    }
    // Reached without a maximum, or when a thousandfold is already too much. The largest of x1000,
    // x100 and x10 that fits becomes the one proposal: an `a` of 5000 under 100000 gives 50000,
    // while 20000 gives none, as 200000 is past the maximum.
    if (out.isEmpty()) {
        const qint64 m = maximum.value_or(kSuggestionDefaultMax);
        if (a <= m) {
            for (const int k : {3, 2, 1}) {
                const auto candidate = suggestionScaled(a, k);
                if (candidate && *candidate <= m) {
                    out.append(*candidate);
                    break;
                }
            }
        }
    }
    return out;
}

InputSuggestion::InputSuggestion(QString text, std::optional<qint64> maximum, NumberType type,
                                 Select onSelect, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_maximum(maximum)
    , m_type(type)
    , m_onSelect(std::move(onSelect))
    , m_scroll(new QScrollArea(this))
    , m_row(new QWidget)
    , m_rowLayout(new QHBoxLayout(m_row))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the row fill the viewport, so the stretches at its ends centre the chips while they
    // fit.
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_scroll->setWidget(m_row);
    initValue();
}

qint64 InputSuggestion::maxNum() const
{
    return m_maximum.value_or(kSuggestionDefaultMax);
}

void InputSuggestion::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    initValue();
}

void InputSuggestion::setMaximum(std::optional<qint64> maximum)
{
    m_maximum = maximum;
}

void InputSuggestion::initValue()
{
    m_values = inputSuggestionValues(m_text, m_maximum);
    items();
}

void InputSuggestion::items()
{
    // A chip may be mid-click here (the screen sets the text from the chip's amount).
    while (QLayoutItem *item = m_rowLayout->takeAt(0)) {
        if (QWidget *chip = item->widget()) {
            chip->hide();
            // Detached at once, so chipTexts() and tapChip() no longer find it; the deletion waits
            // because its clicked signal may still be running.
            chip->setParent(nullptr);
            chip->deleteLater();
        }
        delete item;
    }
    setVisible(!m_values.isEmpty());
    if (m_values.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    m_rowLayout->addStretch();
    int height = 0;
    for (const qint64 value : std::as_const(m_values)) {
        auto *chip = new SuggestionChip(text_helper::formatBalance(value), m_row);
        connect(chip, &QAbstractButton::clicked, this, [this, value] {
            if (m_onSelect)
                m_onSelect(value);
        });
        m_rowLayout->addSpacing(kChipSpace);
        m_rowLayout->addWidget(chip);
        m_rowLayout->addSpacing(kChipSpace);
        height = std::max(height, chip->height());
    }
    m_rowLayout->addStretch();
    setFixedHeight(height);
}

QStringList InputSuggestion::chipTexts() const
{
    QStringList out;
    // Children come in the order they were created, which is the order of the amounts.
    for (auto *chip : m_row->findChildren<QAbstractButton *>())
        out.append(chip->text());
    return out;
}

void InputSuggestion::tapChip(int index)
{
    const auto chips = m_row->findChildren<QAbstractButton *>();
    if (index >= 0 && index < chips.size())
        chips[index]->click();
}

QSize InputSuggestion::sizeHint() const
{
    return {m_row->sizeHint().width(), m_values.isEmpty() ? 0 : m_row->sizeHint().height()};
}

} // namespace tovra
