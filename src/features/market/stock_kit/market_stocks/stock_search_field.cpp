/*
 * Paints a rounded search box with hints that type themselves, and lays a line edit, an icon and a
 * clear button over it when the field is editable. A single-shot timer advances the hint, while
 * `updateHasText` follows the input and switches between the painted hint box and the real icon
 * and clear button. User edits go out through `onChanged`; the owner's text comes in through
 * `setText`. A read-only field has no child widgets, so methods shared by both kinds test
 * `m_input` before using it.
 */
#include "features/market/stock_kit/market_stocks/stock_search_field.h"

#include "core/i18n.h"
#include "shared/config/trading_config.h"
#include "shared/layout/size_config.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tovra::market {

namespace {

const QColor kSearchFieldHintFill = QColor(palette::kFieldFill);
const QColor kSearchFieldIdleBorder = QColor(palette::kBorder);
const QColor kSearchFieldTextColour = QColor(palette::kTextMuted);
constexpr int kSearchFieldIconSize = 16;
constexpr double kSearchFieldRadius = 12;

// A function-local static is constructed on first use, so the opener can be installed at any point
// of start-up.
std::function<void(const QString &)> &stockSearchOpener()
{
    static std::function<void(const QString &)> open;
    return open;
}

} // namespace

void setStockSearchOpener(std::function<void(const QString &from)> open)
{
    stockSearchOpener() = std::move(open);
}

void openStockSearch(const QString &from)
{
    if (stockSearchOpener())
        stockSearchOpener()(from);
}

int heightStockListSearchField()
{
    // The minimum makes 42 a ceiling: a scaled 35.7 gives 35, while a scaled 50 still gives 42.
    return int(std::min(42.0, SizeConfig::calculateHeight(42)));
}

StockSearchField::StockSearchField(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_hints(TradingConfig::searchKeyWords())
{
    setObjectName(QStringLiteral("stockSearchField"));
    setFixedHeight(heightStockListSearchField());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(m_args.readOnly ? Qt::PointingHandCursor : Qt::IBeamCursor);

    // Stands before the read-only return because read-only fields play the hints too. With a
    // placeholder there is no timer, and `advanceHint`, which restarts it, is never reached.
    if (!m_args.placeholder) {
        m_typing = new QTimer(this);
        m_typing->setSingleShot(true);
        connect(m_typing, &QTimer::timeout, this, &StockSearchField::advanceHint);
        m_typing->start(kTypeMs);
    }
    if (m_args.readOnly)
        return;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 8, 2);
    row->setSpacing(8);
    m_searchIcon = new QSvgWidget(assetsDir() + QStringLiteral("/icons/stock/search.svg"), this);
    m_searchIcon->setFixedSize(kSearchFieldIconSize, kSearchFieldIconSize);
    // Lets a click on the icon fall through to the field, which then focuses the input.
    m_searchIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_searchIcon);
    // Without text the input starts after the hint box's own icon.
    row->addSpacing(0);

    const ThemeData &theme = ThemeModel::current();
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("stockSearchInput"));
    m_input->setFrame(false);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; ") +
                           theme.bodyLarge.withColor(kSearchFieldTextColour).styleSheet() +
                           QStringLiteral(" font-size: 14px; }"));
    if (m_args.placeholder)
        m_input->setPlaceholderText(*m_args.placeholder);
    // The focus belongs to the line edit but the border is painted by this widget, so the filter
    // has to tell it when to repaint. It also catches taps that land on the input.
    m_input->installEventFilter(this);
    row->addWidget(m_input, 1);

    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("stockSearchClear"));
    m_clear->setIcon(QIcon(assetsDir() + QStringLiteral("/images/deposit/close_button.svg")));
    m_clear->setIconSize(QSize(kSearchFieldIconSize, kSearchFieldIconSize));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_clear);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // Clearing from code emits `textChanged` but not `textEdited`, so the owner hears of it
        // through `onClear` and not through `onChanged`.
        m_input->clear();
        updateHasText();
        if (m_args.onClear)
            m_args.onClear();
    });
    connect(m_input, &QLineEdit::textEdited, this, &StockSearchField::onTextEdited);
    connect(m_input, &QLineEdit::textChanged, this, [this] { updateHasText(); });
    updateHasText();
}

void StockSearchField::setText(const QString &text)
{
    // The comparison is with the last pushed text, not the content, so an owner repeating its
    // value does not overwrite typing: after a push of "AB" and an edit to "ABC", another push of
    // "AB" leaves "ABC". The first push is compared with an empty optional and so gets through
    // even when the text is empty.
    if (!m_input || m_pushedText == text)
        return;
    m_pushedText = text;
    m_input->setText(text);
    m_input->setCursorPosition(int(text.size()));
    updateHasText();
}

QString StockSearchField::text() const
{
    return m_input ? m_input->text() : QString();
}

QString StockSearchField::shownHint() const
{
    if (!isHintShown() || m_hints.isEmpty())
        return {};
    return m_hints.value(m_hintIndex).left(m_hintLength);
}

bool StockSearchField::isHintShown() const
{
    return showsHintBox();
}

bool StockSearchField::showsHintBox() const
{
    // A read-only field is the hint box whatever its placeholder; an editable one only while it is
    // empty and has no placeholder.
    return m_args.readOnly || (!m_hasText && !m_args.placeholder);
}

void StockSearchField::onTextEdited(const QString &text)
{
    updateHasText();
    if (m_args.onChanged)
        m_args.onChanged(text);
}

void StockSearchField::updateHasText()
{
    if (!m_input)
        return;
    const bool hasText = !m_input->text().isEmpty();
    if (hasText != m_hasText)
        m_hasText = hasText;
    const bool iconShown = m_hasText || m_args.placeholder.has_value();
    m_searchIcon->setVisible(iconShown);
    // The empty prefix lines typing up behind the hint box's icon.
    auto *row = static_cast<QHBoxLayout *>(layout());
    // The layout skips a hidden icon, so the left margin has to make up for it and move the cursor
    // past the painted magnifier.
    row->setContentsMargins(iconShown ? 15 : int(2 * SizeConfig::horizontalPadding()), 0, 8, 2);
    m_clear->setVisible(m_hasText);
    update();
}

// Each tick does one step and restarts the timer, except after the last hint, where it stops. A
// hint of three characters grows at about 30, 60 and 90 ms; the tick at 120 ms moves on to the
// next hint with length 0, and that one's first character follows a second later. Ticks go on
// while text hides the box, just without repainting.
void StockSearchField::advanceHint()
{
    if (m_hints.isEmpty())
        return;
    const QString &hint = m_hints.at(m_hintIndex);
    if (m_hintLength < hint.size()) {
        ++m_hintLength;
        m_typing->start(kTypeMs);
    } else if (m_hintIndex + 1 < m_hints.size()) {
        ++m_hintIndex;
        m_hintLength = 0;
        m_typing->start(kPauseMs);
    }
    // The list plays once; the last hint stays.
    if (showsHintBox())
        update();
}

void StockSearchField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_input && m_input->hasFocus();
    const QColor border = focused ? ThemeModel::current().primaryColor : kSearchFieldIdleBorder;
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole border inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kSearchFieldRadius, kSearchFieldRadius);
    if (showsHintBox())
        painter.fillPath(shape, kSearchFieldHintFill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
    if (!showsHintBox())
        return;

    // The hint box's magnifier and the typed hint.
    const QPointF centre(16 + 6.5, box.center().y() - 1);
    painter.setPen(QPen(kSearchFieldTextColour, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.drawLine(centre + QPointF(4, 4), centre + QPointF(7.5, 7.5));
    QFont font = ThemeModel::current().bodyLarge.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(kSearchFieldTextColour);
    // The text starts 16 + 16 + 8 = 40 from the box's left edge: the margin, the magnifier's space
    // and a gap.
    const QRectF textBox = box.adjusted(16 + kSearchFieldIconSize + 8, 0, -16, 0);
    const QString hint =
        painter.fontMetrics().elidedText(shownHint(), Qt::ElideRight, int(textBox.width()));
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, hint);
}

void StockSearchField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_args.onTap)
        m_args.onTap();
    // Reached by clicks beside the input, on the margins for example, so that the whole box acts
    // as the input.
    if (m_input)
        m_input->setFocus();
}

bool StockSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        if (event->type() == QEvent::MouseButtonRelease && m_args.onTap)
            m_args.onTap();
    }
    // The events are only observed here; the line edit still handles them itself.
    return QWidget::eventFilter(watched, event);
}

StockSearchFieldSkeleton::StockSearchFieldSkeleton(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    const int side = int(SizeConfig::horizontalPadding());
    row->setContentsMargins(side, 0, side, 0);
    // Shares the height and radius with the real field, so swapping one for the other does not
    // shift the rows below.
    row->addWidget(new BoxSkeleton(
        {.height = heightStockListSearchField(), .cornerRadius = kSearchFieldRadius}, this));
}

} // namespace tovra::market
