/*
 * Shows one holding as a card with a header that stays visible and a body that opens and closes.
 * The constructor builds all widgets once with empty figures; renderFigures then fills them from
 * m_args, both at the end of construction and after each setFigures. Texts and colours come from
 * holdingRowTexts, so the card itself only lays them out. Taps on the symbol, the details button
 * and the trade button go to the callbacks in m_args.
 */
#include "features/portfolio/ui/widgets/portfolio_stock_item.h"

#include "core/i18n.h"
#include "features/portfolio/ui/widgets/portfolio_holding_texts.h"
#include "widgets/controls/info_button.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/theme/apply_style_sheet.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

// The colour is written with its alpha, so a translucent theme colour keeps its transparency.
QLabel *itemLabel(const QString &text, const QColor &color, int weight, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ThemeModel::current().bodyMedium.withWeight(weight).font());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}

// A flat text button; the style rule is limited to QPushButton and drops the border.
QPushButton *actionButton(const QString &text, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                              .arg(color.name(QColor::HexArgb)));
    return button;
}

} // namespace

PortfolioStockItem::PortfolioStockItem(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("portfolioStockItem"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so. The rule names the object, so the white rounded background does not spread to the
    // child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#portfolioStockItem { background: white; border-radius: 8px; }"));
    const auto &holding = m_args.holding;
    const QColor grey = ThemeModel::current().unselectedWidgetColor;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 6);
    auto *header = new QHBoxLayout;
    // A covered warrant shows the logo of its underlying asset, while the symbol beside it stays
    // the warrant's own.
    const QString logoSymbol = holding.stockInfo.type == market::StockType::covered_warrant
                                   ? holding.stockInfo.underlyingAsset
                                   : holding.stockSymbol;
    auto *logo = new ImageCircleCompany(logoSymbol, 28, this);
    header->addWidget(logo);
    auto *symbol = actionButton(holding.stockSymbol, Qt::black, this);
    QFont bold = symbol->font();
    bold.setBold(true);
    symbol->setFont(bold);
    // The handler reads m_args at the time of the click, so it passes the holding last given to
    // setFigures. An unset callback makes the click do nothing.
    connect(symbol, &QPushButton::clicked, this, [this] {
        if (m_args.onTap)
            m_args.onTap(m_args.holding);
    });
    header->addWidget(symbol, 2);
    m_avgCost = itemLabel({}, Qt::black, 400, this);
    m_avgCost->setObjectName(QStringLiteral("holdingAvgCost"));
    header->addWidget(m_avgCost, 2);
    m_marketPrice = itemLabel({}, Qt::black, 400, this);
    m_marketPrice->setObjectName(QStringLiteral("holdingMarketPrice"));
    header->addWidget(m_marketPrice, 2);
    m_badge = new QLabel(this);
    m_badge->setTextFormat(Qt::RichText);
    m_badge->setObjectName(QStringLiteral("holdingBadge"));
    header->addWidget(m_badge, 2, Qt::AlignRight);
    column->addLayout(header);

    // Everything below the header lives in this one widget, so expanding is a matter of showing or
    // hiding it.
    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 6, 0, 0);
    auto *grid = new QGridLayout;
    const QString left[3] = {i18n(QStringLiteral("portfolio_total_cost")),
                             i18n(QStringLiteral("portfolio_current_value")),
                             i18n(QStringLiteral("portfolio_total_gain_loss"))};
    const QString right[3] = {i18n(QStringLiteral("portfolio_quantity")),
                              i18n(QStringLiteral("portfolio_available_quantity")),
                              i18n(QStringLiteral("portfolio_pending_quantity"))};
    QList<QLabel *> leftValues;
    QList<QLabel *> rightValues;
    // Each row holds a caption and value on the left, columns 0 and 1, and a second pair on the
    // right, columns 2 and 3.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(itemLabel(left[i], grey, 400, m_body), i, 0);
        leftValues.append(itemLabel({}, Qt::black, 500, m_body));
        grid->addWidget(leftValues.back(), i, 1);
        grid->addWidget(itemLabel(right[i], grey, 400, m_body), i, 2);
        rightValues.append(itemLabel({}, Qt::black, 500, m_body));
        grid->addWidget(rightValues.back(), i, 3);
    }
    // Joined as left column, then right column: indexes 0 to 2 are the money figures and 3 to 5
    // the quantities. renderFigures writes by index and depends on this order.
    m_values = leftValues + rightValues;
    // The fourth row is built for every holding and shown only when there is a warrant status, so
    // setFigures never has to change the layout.
    m_cwStatusLabel = itemLabel(i18n(QStringLiteral("portfolio_cw_status")), grey, 400, m_body);
    grid->addWidget(m_cwStatusLabel, 3, 0);
    m_cwStatus = itemLabel({}, Qt::black, 500, m_body);
    grid->addWidget(m_cwStatus, 3, 1);
    body->addLayout(grid);
    auto *actions = new QHBoxLayout;
    // The stretch factors 1, 3 and 3 give the info button about a seventh of the width and the two
    // text buttons an equal share of the rest.
    actions->addWidget(new InfoButton(
                           [this] {
                               if (m_args.onInfo)
                                   m_args.onInfo();
                           },
                           std::nullopt, 16, QMargins(4, 4, 4, 4), m_body),
                       1);
    auto *details = actionButton(i18n(QStringLiteral("see_details")), grey, m_body);
    connect(details, &QPushButton::clicked, this, [this] {
        if (m_args.onTap)
            m_args.onTap(m_args.holding);
    });
    actions->addWidget(details, 3);
    auto *trade =
        actionButton(i18n(QStringLiteral("portfolio_trade")), QColor(palette::kPrimary), m_body);
    connect(trade, &QPushButton::clicked, this, [this] {
        if (m_args.onTrade)
            m_args.onTrade(m_args.holding);
    });
    actions->addWidget(trade, 3);
    body->addLayout(actions);
    column->addWidget(m_body);
    // Cards start collapsed.
    m_body->setVisible(false);
    // Has to come last, since it writes to labels created throughout the constructor.
    renderFigures();
}

void PortfolioStockItem::setFigures(const market::HoldingStock &holding, bool isHidden,
                                    GainLossType gainLossType)
{
    // Only the data and the modes are replaced; the callbacks given at construction stay in use.
    m_args.holding = holding;
    m_args.isHidden = isHidden;
    m_args.gainLossType = gainLossType;
    renderFigures();
}

void PortfolioStockItem::renderFigures()
{
    const HoldingRowTexts texts =
        holdingRowTexts(m_args.holding, m_args.isHidden, m_args.gainLossType);
    m_avgCost->setText(texts.avgCost);
    m_marketPrice->setText(texts.marketPrice);
    const QString arrow =
        texts.arrow > 0 ? QStringLiteral("▲") : (texts.arrow < 0 ? QStringLiteral("▼") : QString());
    // A zero change also takes the loss colour here, which has no effect because the arrow text is
    // then empty.
    const QColor arrowColor = texts.arrow > 0 ? QColor(palette::kUp) : QColor(palette::kLoss);
    QColor tint = texts.badgeColor;
    // The badge background is the text colour at 8 percent opacity. HexArgb below writes that
    // alpha out; the default name() would drop it and give a solid background.
    tint.setAlphaF(0.08);
    applyStyleSheet(*m_badge,
                    QStringLiteral("QLabel#holdingBadge { background: %1; border-radius: 4px;"
                                   " padding: 2px 6px; }")
                        .arg(tint.name(QColor::HexArgb)));
    // All four values go into one arg() call, which replaces the places in a single pass. A
    // percent sign inside the badge text is therefore not read as another place marker.
    m_badge->setText(
        QStringLiteral("<span style=\"color:%1\">%2</span> <b style=\"color:%3\">%4</b>")
            .arg(arrowColor.name(), arrow, texts.badgeColor.name(), texts.badge));
    // Same order as m_values: three money figures, then three quantities.
    const QString values[6] = {texts.totalCost, texts.currentValue, texts.profitLoss,
                               texts.quantity,  texts.available,    texts.pending};
    for (int i = 0; i < 6; ++i)
        m_values[i]->setText(values[i]);
    // Caption and value are hidden together, so a holding without a warrant status shows no lone
    // caption.
    m_cwStatusLabel->setVisible(!texts.cwStatus.isEmpty());
    m_cwStatus->setVisible(!texts.cwStatus.isEmpty());
    m_cwStatus->setText(texts.cwStatus);
    applyStyleSheet(*m_cwStatus,
                    QStringLiteral("color: %1;").arg(texts.cwStatusColor.name(QColor::HexArgb)));
}

bool PortfolioStockItem::isExpanded() const
{
    // Asks whether the body would show if the card did. isVisible() would be false for an expanded
    // card whose window or page is not on screen, and the toggle would then go the wrong way.
    return m_body->isVisibleTo(this);
}

void PortfolioStockItem::setExpanded(bool expanded)
{
    m_body->setVisible(expanded);
}

// Toggles the body on a release that reaches the card. The push buttons keep their own left
// clicks, so opening details or trading does not also fold the card.
void PortfolioStockItem::mouseReleaseEvent(QMouseEvent *)
{
    setExpanded(!isExpanded());
}

} // namespace tovra::portfolio
