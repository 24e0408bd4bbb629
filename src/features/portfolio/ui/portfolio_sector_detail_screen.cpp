/*
 * Draws one group of the portfolio as a doughnut with a list of rows under it, or the wallet's
 * cash and pending cash when the group has no holdings. All the work happens in the constructor,
 * from the arguments handed in; the page listens to no notifier, so its figures stay those of the
 * moment it was opened. Each branch goes through its items once to build a chart slice and a row
 * for each, then gives the collected slices to the chart.
 */
#include "features/portfolio/ui/portfolio_sector_detail_screen.h"

#include "core/i18n.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "features/portfolio/ui/widgets/portfolio_doughnut.h"
#include "shared/text/color_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

// Name, value and share divide the width 1 to 2 to 1 beside the dot. An empty share adds no label,
// and the value then takes the rest of the width.
QWidget *detailRow(const QColor &dot, const QString &name, const QString &value,
                   const QString &share, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->addWidget(new ColorDot(dot, 8, row));
    line->addWidget(portfolioLabel(name, theme.bodyMedium.withWeight(600), Qt::black, row), 1);
    auto *amount = portfolioLabel(value, theme.bodyMedium, Qt::black, row);
    line->addWidget(amount, 2);
    if (!share.isEmpty()) {
        auto *percent = portfolioLabel(share, theme.bodyMedium, Qt::black, row);
        percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(percent, 1);
    }
    return row;
}

QFrame *detailDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("sectorDetailDivider"));
    line->setFixedHeight(1);
    // HexArgb keeps the alpha of the divider colour, which the plain name() would drop.
    line->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    return line;
}

} // namespace

QString cashShareText(qint64 value, qint64 cash, qint64 pending)
{
    // The casts come before the division, as whole numbers would give 0 for a part smaller than
    // the sum. With 250 of 250 cash and 750 pending the result is "25%". When both are 0 the
    // division yields NaN rather than a crash, and the text is what formatBalance makes of it.
    return text_helper::formatBalance(double(value) / double(cash + pending) * 100) +
           QLatin1Char('%');
}

PortfolioSectorDetailScreen::PortfolioSectorDetailScreen(PortfolioSectorArgs args,
                                                         std::function<void()> onBack,
                                                         QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    fillBackground(*this, ThemeModel::current().scaffoldBackgroundColor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title is read from m_args, because args was moved from in the initialiser list.
    auto *bar = new TovraAppBar({.title = m_args.sector.sector,
                                 .onBack = std::move(onBack),
                                 .inverted = true,
                                 .backgroundColor = QColor(palette::kNavy)},
                                this);
    // Drawn as on the other portfolio pages; this page keeps its figures shown.
    auto *eye = new QToolButton(bar);
    eye->setObjectName(QStringLiteral("sectorDetailEye"));
    eye->setAutoRaise(true);
    eye->setIconSize(QSize(24, 24));
    eye->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/home/ic_eye_off.svg")));
    bar->addAction(eye);
    column->addWidget(bar);
    auto *page = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 8}, this);
    column->addWidget(page, 1);
    // An empty list of holdings selects the cash view. The chart is told when it is created, and
    // the test below picks the matching data.
    const bool cashView = m_args.holdings.isEmpty();
    auto *chart = new PortfolioDoughnut(cashView, page->content());
    chart->setObjectName(QStringLiteral("sectorDetailChart"));
    chart->setFixedHeight(240);
    // The chart is added before the rows so that it stands above them; its slices follow once the
    // rows are built.
    page->column()->addWidget(chart);

    if (!m_args.holdings.isEmpty()) {
        // The total needs a pass of its own, because the first row already states its share of it.
        // Two holdings of 10 at 20000 and 5 at 40000 are worth 200000 each, so the total is 400000
        // and each row shows 50 percent.
        double total = 0;
        for (const auto &holding : m_args.holdings)
            total += double(holding.marketPrice) * holding.quantity;
        QList<DoughnutSlice> slices;
        for (const auto &holding : m_args.holdings) {
            const double value = double(holding.marketPrice) * holding.quantity;
            // The slice is sized by money but labelled with the number of shares, while the row
            // below gives the money and the percent.
            slices.append({value, holding.stockInfo.color,
                           holding.stockSymbol + QStringLiteral(": ") +
                               buysell::BuySellUtil::roundShareFormat(holding.quantity) +
                               QStringLiteral(" CP")});
            // The slice was appended just above, so the size is 1 on the first pass and no divider
            // goes over the first row. Three holdings get two dividers.
            if (slices.size() > 1)
                page->column()->addWidget(detailDivider(page->content()));
            page->column()->addWidget(detailRow(holding.stockInfo.color, holding.stockSymbol,
                                                text_helper::formatBalance(value),
                                                percentText(value * 100 / total), page->content()));
        }
        chart->setSlices(slices);
        chart->setCenter(i18n(QStringLiteral("portfolio_total")), text_helper::formatDong(total));
    } else {
        const qint64 cash = m_args.wallet.amount;
        const qint64 pending = m_args.wallet.pendingAmount;
        const QList<DataChartByCash> items{
            {i18n(QStringLiteral("portfolio_cash")), cash, color_helper::getCashColor()},
            {i18n(QStringLiteral("portfolio_pending_amount")), pending,
             color_helper::getCashPendingColor()},
        };
        QList<DoughnutSlice> slices;
        for (const auto &item : items) {
            const QString share = cashShareText(item.value, cash, pending);
            // The share goes to the chart, in the slice and its label. The row gets an empty one,
            // so detailRow() leaves out the percent label.
            slices.append(
                {double(item.value), item.color, item.label + QStringLiteral(": ") + share, share});
            if (slices.size() > 1)
                page->column()->addWidget(detailDivider(page->content()));
            page->column()->addWidget(detailRow(item.color, item.label,
                                                text_helper::formatBalance(double(item.value)), {},
                                                page->content()));
        }
        // With no cash at all the shares have no meaning, so the chart gets an empty list. The two
        // rows are still shown with their amounts.
        chart->setSlices(cash + pending > 0 ? slices : QList<DoughnutSlice>());
        chart->setCenter({}, {});
    }
    // Takes the height left over, which keeps a short list right under the chart.
    page->column()->addStretch();
}

} // namespace tovra::portfolio
