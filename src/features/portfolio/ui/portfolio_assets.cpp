/*
 * Draws the total-assets block from the notifier's wallet, savings profile and hidden flag. The
 * constructor builds the widgets once; after that render() is the single place that pushes state
 * into them, run at the end of construction, through PortfolioRenderWhenSeen and when a section is
 * toggled. Stock and cash expand into rows that fillRows() reuses where it can, while savings is a
 * plain header. The animated total keeps its own small history, so that a change counts up from
 * the figure shown before.
 */
#include "features/portfolio/ui/portfolio_assets.h"

#include "core/i18n.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/ui/portfolio_assets_chart.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_render_when_seen.h"
#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "shared/text/text_helper.h"
#include "widgets/animation/animated_text.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::portfolio {

namespace {

// buildSection() compares against this colour to pick the pill's title, so giving another
// expandable section the same colour would also give it the trade title.
const QColor kStockColor(palette::kStockBlue);
const QColor kCashColor(palette::kUp);
const QColor kSavingColor(palette::kOrange);

/// A header row that toggles its section.
class SectionHeader final : public QWidget
{
public:
    SectionHeader(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        // The savings header passes an empty function, and calling an empty std::function throws.
        if (m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QFrame *thinDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    // The colour is read from the theme when the divider is built. HexArgb keeps its alpha, which
    // the default name() format drops.
    line->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    return line;
}

// Builds a pill whose fill is its text colour at 12 % opacity. The fixed size policy keeps it at
// its size hint instead of stretching along the header row.
RoundedTovraButton *sectionPill(const QString &title, const QColor &color,
                                std::function<void()> onTap, QWidget *parent)
{
    QColor tint = color;
    tint.setAlphaF(0.12);
    auto *pill = new RoundedTovraButton({.title = title,
                                         .onPressed = std::move(onTap),
                                         .fillColor = tint,
                                         .cornerRadius = 12,
                                         .textColor = color,
                                         .padding = QMargins(12, 4, 12, 4)},
                                        parent);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

} // namespace

PortfolioAssets::PortfolioAssets(PortfolioChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(portfolioLabel(i18n(QStringLiteral("portfolio_total_assets")),
                                       theme.bodyMedium, theme.unselectedWidgetColor, this));
    totalRow->addWidget(new InfoButton([this] { m_notifier.navigator().toIndicator(1); },
                                       std::nullopt, 16, QMargins(4, 4, 4, 4), this));
    totalRow->addStretch();
    m_deposit = sectionPill(
        i18n(QStringLiteral("portfolio_deposit")), theme.primaryColor,
        [this] { m_notifier.navigator().toDeposit(); }, this);
    totalRow->addWidget(m_deposit);
    column->addLayout(totalRow);

    const TextStyle totalStyle = theme.headlineSmall.withWeight(700);
    // The text is set once and stays; render() shows either this label or m_countUp, depending on
    // whether balances are hidden.
    m_total = portfolioLabel(hiddenFormat(), totalStyle, Qt::black, this);
    m_total->setObjectName(QStringLiteral("portfolioTotal"));
    column->addWidget(m_total);
    m_countUp =
        new AnimatedText(0, 0, kCountUpMs, totalStyle.font(), Qt::black, ValueType::balance, this);
    m_countUp->setObjectName(QStringLiteral("portfolioTotalCountUp"));
    column->addWidget(m_countUp, 0, Qt::AlignLeft);
    // Remembers the total as the next count's start once 200 ms pass without a render. If the
    // total goes from 100 to 120 and then 130 within that time, both counts start at 100, because
    // each render restarts the timer before m_lastTotal is updated.
    m_lastTotalTimer = new QTimer(this);
    m_lastTotalTimer->setSingleShot(true);
    m_lastTotalTimer->setInterval(kLastTotalDelayMs);
    connect(m_lastTotalTimer, &QTimer::timeout, this,
            [this] { m_lastTotal = double(m_notifier.totalAsset()); });

    m_bar = new PortfolioAssetsChart(this);
    column->addWidget(m_bar);

    // Each empty section's pill runs its own action; a pill without one disables itself.
    buildSection(m_stock, QStringLiteral("port_stock.svg"), kStockColor,
                 i18n(QStringLiteral("portfolio_stock_value")), true, column,
                 [this] { m_notifier.navigator().toTrading(std::nullopt, std::nullopt); });
    buildSection(m_cash, QStringLiteral("port_cash.svg"), kCashColor,
                 i18n(QStringLiteral("portfolio_total_cash")), true, column,
                 [this] { m_notifier.navigator().toDeposit(); });
    buildSection(m_saving, QStringLiteral("port_bank.svg"), kSavingColor,
                 i18n(QStringLiteral("portfolio_fixed_saving")), false, column,
                 [this] { m_notifier.navigator().toSaving(); });

    new PortfolioRenderWhenSeen(*this, m_notifier, [this] { render(); });
    // Has to follow the three buildSection() calls, as render() uses each section's pill and
    // amount without a null check.
    render();
}

// Builds one header row and, if the section expands, a divider and an empty body below it. The tap
// handler captures `section` by reference, so only a member of this object may be passed. For a
// section that does not expand, arrow, body and rows stay null, and the code that uses them has to
// allow for that.
void PortfolioAssets::buildSection(Section &section, const QString &icon, const QColor &color,
                                   const QString &title, bool expandable, QVBoxLayout *into,
                                   std::function<void()> onPill)
{
    const ThemeData &theme = ThemeModel::current();
    section.header = new SectionHeader(expandable ? std::function<void()>([this, &section] {
                                           section.expanded = !section.expanded;
                                           render();
                                       })
                                                  : std::function<void()>(),
                                       this);
    auto *row = new QHBoxLayout(section.header);
    row->setContentsMargins(0, 6, 0, 6);
    auto *image = new QLabel(section.header);
    image->setPixmap(QIcon(assetsDir() + QStringLiteral("/portfolio/") + icon).pixmap(24, 24));
    row->addWidget(image);
    row->addWidget(
        portfolioLabel(title, theme.bodyMedium.withWeight(500), Qt::black, section.header));
    if (expandable) {
        section.arrow =
            portfolioLabel({}, theme.bodySmall, theme.unselectedWidgetColor, section.header);
        row->addWidget(section.arrow);
    }
    row->addStretch();
    section.amount = portfolioFigure(theme.bodyMedium.withWeight(600), color, section.header);
    row->addWidget(section.amount);
    // Expandable sections are told apart by colour: stock gets the trade title, another one the
    // deposit title. The section that does not expand gets the accumulate title.
    section.pill =
        sectionPill(expandable ? (color == kStockColor ? i18n(QStringLiteral("portfolio_trade"))
                                                       : i18n(QStringLiteral("portfolio_deposit")))
                               : i18n(QStringLiteral("portfolio_accumulate")),
                    color, std::move(onPill), section.header);
    row->addWidget(section.pill);
    into->addWidget(section.header);
    if (!expandable)
        return;
    into->addWidget(thinDivider(this));
    section.body = new QWidget(this);
    section.rows = new QVBoxLayout(section.body);
    section.rows->setContentsMargins(0, 0, 0, 0);
    into->addWidget(section.body);
}

// Brings the section's rows in line with `rows`, either by rewriting the amount texts or by
// rebuilding every line. On both paths `amounts` ends up with one label per entry of `shown`, in
// the same order; the quick path indexes by that. Call it only for an expandable section, as body
// and rows are null otherwise.
void PortfolioAssets::fillRows(Section &section, const QList<AssetSectionRow> &rows)
{
    const auto amountText = [this](const AssetSectionRow &entry) {
        return moneyText(entry.amount ? std::optional<double>(double(*entry.amount)) : std::nullopt,
                         m_notifier.isHidden());
    };
    // New prices change the amounts; the rows stay unless what they name changes.
    const auto sameRow = [](const AssetSectionRow &a, const AssetSectionRow &b) {
        return a.label == b.label && a.dot == b.dot && a.child == b.child;
    };
    // The four-iterator form also compares lengths, so an added or removed row forces a rebuild.
    // Amounts are left out of the comparison: a row going from 500 to 510 only gets a new text.
    if (std::equal(rows.cbegin(), rows.cend(), section.shown.cbegin(), section.shown.cend(),
                   sameRow)) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            section.amounts[i]->setText(amountText(rows[i]));
        section.shown = rows;
        return;
    }
    // takeAt() hands over the layout item but leaves its widget alive under the body, so both are
    // deleted. The dividers sit in the same layout and go with the lines.
    while (QLayoutItem *item = section.rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These labels were children of the lines just deleted, so the pointers are dangling and must
    // go before new ones are appended.
    section.amounts.clear();
    const ThemeData &theme = ThemeModel::current();
    for (const AssetSectionRow &entry : rows) {
        auto *line = new QWidget(section.body);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(entry.child ? 24 : 8, 6, 0, 6);
        layout->addWidget(new ColorDot(entry.dot, 8, line));
        layout->addWidget(portfolioLabel(entry.label, theme.bodyMedium, Qt::black, line));
        layout->addStretch();
        auto *amount = portfolioFigure(theme.bodyMedium, Qt::black, line);
        amount->setText(amountText(entry));
        amount->setObjectName(QStringLiteral("sectionRowAmount"));
        layout->addWidget(amount);
        section.amounts.append(amount);
        section.rows->addWidget(line);
        section.rows->addWidget(thinDivider(section.body));
    }
    section.shown = rows;
}

// Copies the notifier's current state into the widgets and may run any number of times. The wallet
// is empty until a load succeeds, and each figure below has a value for that case.
void PortfolioAssets::render()
{
    const auto &wallet = m_notifier.wallet();
    const bool hidden = m_notifier.isHidden();
    // With a wallet amount of 0 this button is hidden; if nothing is pending either, the cash
    // section's pill offers the same deposit action.
    m_deposit->setVisible(wallet && wallet->amount != 0);
    m_total->setVisible(hidden);
    m_countUp->setVisible(!hidden);
    const double total = double(m_notifier.totalAsset());
    // A new figure counts up from the one shown a moment ago, or appears at once the first time.
    if (m_countedTo != total) {
        // An empty m_countedTo differs from any total, so the first render always sets the values,
        // even for 0. Later renders with an unchanged total, such as after a section toggle, do
        // not restart the animation. A remembered total below 1 counts as none: the first 5000
        // appears at once, and a later 5200 counts up from 5000.
        m_countedTo = total;
        m_countUp->setValues(m_lastTotal < 1 ? total : m_lastTotal, total);
    }
    // start() restarts a running timer, so the delay counts from the latest render.
    m_lastTotalTimer->start();
    m_bar->setRows(m_notifier.assetsMapping());

    // The pill and the amount exclude each other. Unknown and zero differ: without a wallet the
    // amount is nullopt and `empty` is false, so moneyText() renders the missing figure and no
    // pill shows; a known 0 shows the pill instead.
    const auto show = [hidden](Section &section, std::optional<double> amount, bool empty) {
        section.pill->setVisible(empty);
        section.amount->setVisible(!empty);
        section.amount->setText(moneyText(amount, hidden));
        if (section.arrow)
            section.arrow->setText(section.expanded ? QStringLiteral("▾") : QStringLiteral("▸"));
        if (section.body)
            section.body->setVisible(section.expanded);
    };
    const auto stockValue =
        wallet ? std::optional<double>(wallet->getTotalStockValue()) : std::nullopt;
    const auto cashValue =
        wallet ? std::optional<double>(double(wallet->amount + wallet->pendingAmount))
               : std::nullopt;
    show(m_stock, stockValue, stockValue && *stockValue == 0);
    show(m_cash, cashValue, cashValue && *cashValue == 0);
    const auto &profile = m_notifier.savingProfile();
    // A missing savings profile counts as 0 here, so this section shows its pill before any
    // profile has loaded, unlike stock and cash.
    const qint64 fixed = profile ? profile->fixedSavingAmount() : 0;
    show(m_saving, double(fixed), fixed == 0);

    const auto &contest = contestWallet();
    // Collapsed sections are not refilled and may hold old rows. That stays unseen, because
    // expanding one runs render(), which fills it.
    if (m_stock.expanded)
        fillRows(m_stock, stockSectionRows(wallet, contest));
    if (m_cash.expanded)
        fillRows(m_cash, cashSectionRows(wallet, contest));
}

} // namespace tovra::portfolio
