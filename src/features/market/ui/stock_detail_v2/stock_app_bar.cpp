/*
 * Paints the bar's star and menu icons and keeps its symbol, exchange badge and subtitle in the
 * colours of the stock. The labels and buttons are created once; render then reads the notifier
 * and the scrolled flag and refreshes every text, style and icon together. setScrolled runs it
 * again when the flag changes, which swaps the subtitle between company name and price. Clicks are
 * not handled here but passed on as signals.
 */
#include "features/market/ui/stock_detail_v2/stock_app_bar.h"

#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/theme/apply_style_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace tovra::market {

StockAppBarIcon::StockAppBarIcon(Kind kind, QWidget *parent) : QAbstractButton(parent), m_kind(kind)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void StockAppBarIcon::setLook(const QColor &color, bool filled)
{
    m_color = color;
    m_filled = filled;
    update();
}

void StockAppBarIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Converted to QRectF first because QRect::center rounds to whole pixels: for a 40 pixel
    // square it gives 19, while this gives the true middle, 20.
    const QPointF centre = QRectF(rect()).center();
    if (m_kind == Kind::menu) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        // Offsets of -6, 0 and 6 stack three dots of radius 2 around the centre.
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(centre + QPointF(0, i * 6), 2, 2);
        return;
    }
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between the tips at radius 10 and the notches at
    // 4.2. The angle starts at -90 degrees, which points up because y grows downwards, so point 0
    // is the top tip and point 1 is a notch at -54 degrees.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 10 : 4.2;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.setPen(QPen(m_color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The outline is drawn either way; the brush alone tells a filled star from an empty one.
    painter.setBrush(m_filled ? QBrush(m_color) : Qt::NoBrush);
    painter.drawPath(star);
}

// The handler captures this while the base class is still being built, so it must not be called
// before construction ends. The empty title widget handed over here is the one titleWidget()
// returns below, where the labels are put into it.
StockAppBar::StockAppBar(StockChangeNotifier &notifier, QWidget *parent)
    : TovraAppBar({.onBack = [this] { Q_EMIT backRequested(); }, .titleWidget = new QWidget},
                  parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("StockAppBar"));
    setAutoFillBackground(true);
    auto *title = new QVBoxLayout(titleWidget());
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(0);
    auto *line = new QHBoxLayout();
    line->setSpacing(6);
    // This stretch and the one after the badge centre the two labels as a pair; when the badge is
    // hidden, the symbol is centred alone.
    line->addStretch(1);
    m_symbol = new QLabel(titleWidget());
    m_symbol->setObjectName(QStringLiteral("StockAppBarSymbol"));
    m_symbol->setFont(ctl::titleMedium());
    m_badge = new QLabel(titleWidget());
    m_badge->setObjectName(QStringLiteral("StockExchangeBadge"));
    m_badge->setFont(ctl::font(10, 500));
    line->addWidget(m_symbol);
    line->addWidget(m_badge);
    line->addStretch(1);
    title->addLayout(line);
    m_subtitle = new QLabel(titleWidget());
    m_subtitle->setObjectName(QStringLiteral("StockAppBarSubtitle"));
    m_subtitle->setFont(ctl::bodySmall());
    m_subtitle->setAlignment(Qt::AlignCenter);
    // With the Ignored policy a long company name does not widen the bar; the label takes the
    // width it is given.
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->addWidget(m_subtitle);

    m_star = new StockAppBarIcon(StockAppBarIcon::Kind::star);
    m_star->setObjectName(QStringLiteral("StockFollowStar"));
    connect(m_star, &QAbstractButton::clicked, this, &StockAppBar::followRequested);
    m_menu = new StockAppBarIcon(StockAppBarIcon::Kind::menu);
    m_menu->setObjectName(QStringLiteral("StockMenuButton"));
    connect(m_menu, &QAbstractButton::clicked, this, &StockAppBar::menuRequested);
    addAction(m_star);
    addAction(m_menu);
    // Needs the labels and both icons in place, since it updates them without null checks.
    render();
}

void StockAppBar::setScrolled(bool scrolled)
{
    // Skips the restyling when a caller reports the same state again.
    if (scrolled == m_scrolled)
        return;
    m_scrolled = scrolled;
    render();
}

void StockAppBar::render()
{
    // Until the company detail is there, the bar is black on white, and the notifier's colour
    // getters are not asked.
    const QColor color = m_notifier.hasCompanyDetail() ? m_notifier.color() : QColor(Qt::black);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_notifier.hasCompanyDetail() ? m_notifier.backgroundColor()
                                                                     : QColor(Qt::white));
    setPalette(palette);
    const QString colorStyle = QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb));
    m_symbol->setText(m_notifier.symbol);
    applyStyleSheet(*m_symbol, colorStyle);

    const QColor companyText =
        m_notifier.hasCompanyDetail() ? m_notifier.companyTextColor() : QColor(kStockMutedText);
    m_badge->setText(m_notifier.stock ? m_notifier.stock->exchange.toUpper() : QString());
    // Depends on the text set just above: with no quote or an empty exchange name, the badge
    // disappears instead of leaving an empty box.
    m_badge->setVisible(!m_badge->text().isEmpty());
    const bool white = m_notifier.colorPattern() == ColorPattern::white;
    // On the white pattern the badge has a filled background; on the others it has a border in the
    // stock's colour.
    applyStyleSheet(
        *m_badge,
        white ? QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 1px 4px;")
                    .arg(companyText.name(QColor::HexArgb), QColor(kStockBadgeFill).name())
              : QStringLiteral("color: %1; border: 1px solid %2; border-radius: 4px;"
                               " padding: 1px 4px;")
                    .arg(companyText.name(QColor::HexArgb), color.name(QColor::HexArgb)));
    m_badge->setProperty("filled", white);

    // A scrolled bar without a quote falls through to the company name. The price is divided by
    // 1000 for display, so 25500 is formatted as 25.5.
    if (m_scrolled && m_notifier.stock) {
        const Stock &quote = *m_notifier.stock;
        m_subtitle->setText(text_helper::compatDoubleText(double(quote.matchedPrice) / 1000, 2) +
                            QStringLiteral("  ") +
                            text_helper::compatDoubleText(quote.priceChangePercent, 2) +
                            QStringLiteral("%"));
        applyStyleSheet(*m_subtitle, colorStyle);
    } else {
        m_subtitle->setText(m_notifier.hasCompanyDetail() ? m_notifier.stockProfile().companyName
                                                          : QString());
        applyStyleSheet(*m_subtitle,
                        QStringLiteral("color: %1;").arg(companyText.name(QColor::HexArgb)));
    }
    // Only the star uses the filled flag; the menu's dots are painted the same with either value.
    m_star->setLook(color, m_notifier.isFollowing);
    m_menu->setLook(color, false);
    setForegroundColor(color);
}

} // namespace tovra::market
