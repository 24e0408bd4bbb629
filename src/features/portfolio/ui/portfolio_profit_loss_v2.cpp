/*
 * Shows profit or loss for stocks, CW and ETFs in three rows, with the total in a coloured footer.
 * The constructor builds the widgets once and keeps pointers to the amount and percent of each
 * row; render() then fills them from the notifier's wallet, so it can run again without touching
 * the layout. The first fill is a direct call, and later ones come through
 * PortfolioRenderWhenSeen. Until there is a wallet, amounts go out as nullopt and percents as 0.
 */
#include "features/portfolio/ui/portfolio_profit_loss_v2.h"

#include "core/i18n.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_render_when_seen.h"
#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "widgets/controls/info_button.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::portfolio {

QString profitLossAmountText(std::optional<double> amount, double percent, bool hidden,
                             bool signed_)
{
    // The plus follows the sign of percent, not of amount. With percent 2.5 and figures shown, the
    // text gains a "+"; with percent 0 or below, or while hidden, it stays as moneyText gave it.
    const QString text = moneyText(amount, hidden);
    return signed_ && percent > 0 && !hidden ? QLatin1Char('+') + text : text;
}

PortfolioProfitLossV2::PortfolioProfitLossV2(PortfolioChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    auto *title = new QHBoxLayout;
    title->addWidget(portfolioLabel(i18n(QStringLiteral("portfolio_profit_loss")), theme.titleSmall,
                                    Qt::black, this));
    title->addWidget(new InfoButton([this] { m_notifier.navigator().toIndicator(0); }, std::nullopt,
                                    16, QMargins(4, 4, 4, 4), this));
    title->addStretch();
    column->addLayout(title);

    auto *grid = new QGridLayout;
    const QString labels[3] = {i18n(QStringLiteral("portfolio_stock")),
                               i18n(QStringLiteral("portfolio_cw")),
                               i18n(QStringLiteral("portfolio_etf"))};
    // The row index ties this loop to the arrays in render(): 0 is stock, 1 is CW, 2 is ETF. A
    // change of order here has to be made there too.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(portfolioLabel(labels[i], theme.bodyMedium, Qt::black, this), i, 0);
        m_rows[i].amount = portfolioFigure(theme.bodyMedium, Qt::black, this);
        grid->addWidget(m_rows[i].amount, i, 1);
        m_rows[i].percent = new PercentMark(this);
        grid->addWidget(m_rows[i].percent, i, 2, Qt::AlignRight);
    }
    // The middle column takes the spare width, which keeps the percent marks at the right edge.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    auto *footer = new QWidget(this);
    // The style sheet below selects by this name, so the background and round corners apply to the
    // footer and do not spread to the labels inside it.
    footer->setObjectName(QStringLiteral("profitLossFooter"));
    footer->setStyleSheet(
        QStringLiteral("#profitLossFooter { background: %1; border-bottom-left-radius: 8px;"
                       " border-bottom-right-radius: 8px; }")
            .arg(palette::css(palette::kCream)));
    auto *band = new QHBoxLayout(footer);
    band->addWidget(portfolioLabel(i18n(QStringLiteral("portfolio_total_profit_loss")),
                                   theme.bodyMedium.withWeight(600), Qt::black, footer));
    band->addStretch();
    m_total.amount = portfolioFigure(theme.bodyMedium.withWeight(600), Qt::black, footer);
    band->addWidget(m_total.amount);
    m_total.percent = new PercentMark(footer);
    band->addWidget(m_total.percent);
    column->addWidget(footer);

    // The helper is a child of this block and needs no stored pointer. It answers changes alone,
    // hence the direct render() after it.
    new PortfolioRenderWhenSeen(*this, m_notifier, [this] { render(); });
    render();
}

void PortfolioProfitLossV2::render()
{
    const auto &wallet = m_notifier.wallet();
    const bool hidden = m_notifier.isHidden();
    // The getter runs only when there is a wallet. The cast to double gives the three getters one
    // result type.
    const auto figure = [&wallet](auto amount) -> std::optional<double> {
        return wallet ? std::optional<double>(double(amount(*wallet))) : std::nullopt;
    };
    const std::optional<double> amounts[3] = {
        figure([](const market::Wallet &w) { return w.stockNormalProfitLoss(); }),
        figure([](const market::Wallet &w) { return w.stockCWProfitLoss(); }),
        figure([](const market::Wallet &w) { return w.stockETFProfitLoss(); }),
    };
    const double percents[3] = {
        wallet ? wallet->stockNormalPercentChange() : 0,
        wallet ? wallet->stockCWPercentChange() : 0,
        wallet ? wallet->stockETFPercentChange() : 0,
    };
    for (int i = 0; i < 3; ++i) {
        m_rows[i].amount->setText(profitLossAmountText(amounts[i], percents[i], hidden));
        m_rows[i].percent->setValue(percents[i]);
    }
    const double totalPercent = wallet ? wallet->totalPercentProfitLoss() : 0;
    // The total passes false for the sign: at 3 percent a row reads with "+", the footer without
    // it.
    m_total.amount->setText(profitLossAmountText(
        wallet ? std::optional<double>(wallet->valueProfitLoss()) : std::nullopt, totalPercent,
        hidden, false));
    m_total.percent->setValue(totalPercent);
}

} // namespace tovra::portfolio
