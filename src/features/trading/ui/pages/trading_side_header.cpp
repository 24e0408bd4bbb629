/*
 * Draws a clickable row from child widgets: a title, a coloured symbol and an arrow. The button
 * itself paints nothing and only supplies the click; render() changes the symbol's text and
 * underline, which the two getters read straight back from the label.
 */
#include "features/trading/ui/pages/trading_side_header.h"

#include "core/i18n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>

namespace tovra::trading {

namespace {

// Blanks instead of an empty text keep some width for the underline to run under.
const QString kNoSymbol = QStringLiteral("      ");
constexpr int kArrowSide = 16;

} // namespace

TradingSideHeader::TradingSideHeader(const QString &sideTitle, QRgb color, QWidget *parent)
    : QAbstractButton(parent), m_symbol(new QLabel(this))
{
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(4);
    auto *title = new QLabel(sideTitle, this);
    QFont font = title->font();
    font.setPixelSize(18);
    font.setBold(true);
    title->setFont(font);
    m_symbol->setFont(font);
    // The colour keeps its alpha: 0xff112233 becomes "#ff112233", a form Qt style sheets read as
    // alpha first.
    m_symbol->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name(QColor::HexArgb)));
    row->addWidget(title);
    row->addWidget(m_symbol);
    auto *arrow = new QSvgWidget(assetsDir() + QStringLiteral("/icons/drop_down.svg"), this);
    arrow->setFixedSize(kArrowSide, kArrowSide);
    row->addWidget(arrow);
    row->addStretch();
    // The mouse passes through the children, so the whole row acts as one button.
    for (QWidget *child : {static_cast<QWidget *>(title), static_cast<QWidget *>(m_symbol),
                           static_cast<QWidget *>(arrow)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TradingSideHeader::render(const QString &symbol, bool underlined)
{
    m_symbol->setText(symbol.isEmpty() ? kNoSymbol : symbol);
    QFont font = m_symbol->font();
    font.setUnderline(underlined);
    m_symbol->setFont(font);
}

QString TradingSideHeader::symbolText() const
{
    return m_symbol->text();
}

bool TradingSideHeader::isUnderlined() const
{
    return m_symbol->font().underline();
}

QSize TradingSideHeader::sizeHint() const
{
    return layout()->sizeHint();
}

// QAbstractButton leaves paintEvent() pure virtual, so it has to be defined even though the
// children do all the drawing.
void TradingSideHeader::paintEvent(QPaintEvent *) {}

} // namespace tovra::trading
