/*
 * Shows how the holdings of one asset kind divide into groups, as a doughnut with a total and a
 * list of tappable rows. The data and the chosen kind live in the notifier; the view itself holds
 * only the unit shown, the last totals and the rows it has built. Picking a kind asks the notifier
 * to group again, and render() then reads the result back, whereas the unit buttons change
 * m_distributionType and call render() directly. render() can run often, so it rebuilds rows only
 * when the groups change and otherwise just replaces their values.
 */
#include "features/portfolio/ui/portfolio_stock_distribution.h"

#include "core/i18n.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_render_when_seen.h"
#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "features/portfolio/ui/widgets/portfolio_doughnut.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/theme/apply_style_sheet.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSvgWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

// Indexed by StockFilterType, and the menu casts the position back to that type, so the order must
// follow the enumerators.
const QString kDistributionKindKeys[3] = {QStringLiteral("Shares"),
                                          QStringLiteral("covered_warrant"), QStringLiteral("etf")};

class TappableRow final : public QWidget
{
public:
    // The callback is called without a check on release, so it must not be empty.
    TappableRow(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_onTap(); }

private:
    std::function<void()> m_onTap;
};

/// The drop-down's face: the current kind and a down chevron in an outlined box.
QWidget *kindAnchor(const QString &text, std::function<void()> open, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *box = new QPushButton(parent);
    box->setObjectName(QStringLiteral("distributionKind"));
    box->setCursor(Qt::PointingHandCursor);
    box->setFixedHeight(32);
    box->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 6px;"
                                      " background: white; }")
                           .arg(theme.dividerColor.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 0, 6, 0);
    auto *label = portfolioLabel(text, theme.bodyLarge, Qt::black, box);
    // The label and the chevron cover most of the box; letting mouse events through them makes the
    // whole box one button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    auto *chevron = new QSvgWidget(assetsDir() + QStringLiteral("/icons/drop_down.svg"), box);
    chevron->setFixedSize(20, 20);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
    // The box is also the context object, so the connection ends with it. The callback is moved in
    // and must be callable.
    QObject::connect(box, &QPushButton::clicked, box, [open = std::move(open)] { open(); });
    return box;
}

// How long the view must go without a render before its total becomes the start of the next count.
constexpr int kLastTotalDelayMs = 300;

QFrame *rowDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("distributionDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(ThemeModel::current().dividerColor.name(QColor::HexArgb)));
    return line;
}

// The chosen button takes the primary colour for border and text on a tinted fill; the other is
// grey on white. Border, radius and minimum width match, so switching does not move the layout.
QString toggleStyle(bool on)
{
    const QColor primary = ThemeModel::current().primaryColor;
    return on ? QStringLiteral("QPushButton { border: 1px solid %1; background: %2;"
                               " color: %1; border-radius: 6px; min-width: 32px; }")
                    .arg(primary.name(), palette::css(palette::kSelectedFill))
              : QStringLiteral("QPushButton { border: 1px solid %1; background: white;"
                               " color: %2; border-radius: 6px; min-width: 32px; }")
                    .arg(palette::css(palette::kGreyDD), palette::css(palette::kGrey33));
}

} // namespace

QString distributionRowValue(const AssetsChartSector &sector, DistributionType type,
                             qint64 kindValue, bool hidden)
{
    // A percentage is returned before the hidden flag is looked at, so shares stay visible while
    // amounts are masked. The division is done as double: 3,000,000 of 8,000,000 gives 37.5. The
    // kind's value must not be 0 here; for money it is not used.
    if (type == DistributionType::percentage)
        return percentText(sector.totalAmount * 100 / double(kindValue));
    return moneyText(sector.totalAmount, hidden);
}

// The word for the kind is translated first and then put into the translated sentence, so both
// keys need a text in each language.
QString emptyHoldingsText(StockFilterType kind)
{
    static const char *const kWords[3] = {"portfolio_kind_word_stock", "portfolio_kind_word_cw",
                                          "portfolio_kind_word_etf"};
    return i18n(QStringLiteral("portfolio_empty_kind"),
                {{QStringLiteral("kind"), i18n(QString::fromLatin1(kWords[int(kind)]))}});
}

// The notifier is kept by reference and must outlive the view. The constructor only sets up
// widgets and connections; texts and values that can change are left to render().
PortfolioStockDistribution::PortfolioStockDistribution(PortfolioChangeNotifier &notifier,
                                                       QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(portfolioLabel(i18n(QStringLiteral("portfolio_distribution_title")),
                                     theme.titleSmall, Qt::black, this));
    m_chart = new PortfolioDoughnut(this);
    m_chart->setFixedHeight(220);
    column->addWidget(m_chart);

    auto *filter = new QHBoxLayout;
    PopupMenuBuilder::Args kindMenu;
    // The menu's value is the translated text, not the kind's number. render() compares the same
    // text to see whether the box is up to date.
    kindMenu.initialValue = i18n(kDistributionKindKeys[int(m_notifier.stockFilterType())]);
    kindMenu.screenPadding = QMarginsF(16, 16, 16, 16);
    kindMenu.gap = 4;
    kindMenu.anchorBuilder = [](const QVariant &value, std::function<void()> open,
                                QWidget *parent) {
        return kindAnchor(value.toString(), std::move(open), parent);
    };
    kindMenu.menuBuilder = [this](const QVariant &, std::function<void(const QVariant &)> select,
                                  QWidget *) {
        // The view may be destroyed before an item is clicked, or while select() runs, so items
        // hold a guarded pointer and test it after select().
        const QPointer<PortfolioStockDistribution> self(this);
        QList<QWidget *> items;
        for (int kind = 0; kind < 3; ++kind) {
            const QString text = i18n(kDistributionKindKeys[kind]);
            auto *item = new QPushButton(text);
            item->setObjectName(QStringLiteral("distributionKindItem"));
            item->setFlat(true);
            item->setCursor(Qt::PointingHandCursor);
            // Keeps the items nearly as wide as the box: a box of 300 gives at least 290. m_kind
            // is read when the menu is built, so it must be set by then.
            item->setMinimumWidth(m_kind->width() - 10);
            item->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px 12px;"
                                               " border: none; %1 }")
                                    .arg(ThemeModel::current().bodyLarge.styleSheet()));
            QObject::connect(item, &QPushButton::clicked, item, [self, select, text, kind] {
                select(text);
                // Picking the kind shown groups again too.
                if (self)
                    self->m_notifier.mappingStockWithCompanySector(StockFilterType(kind));
            });
            items.append(item);
        }
        return new DefaultPopupMenu(items, ThemeModel::current().dividerColor);
    };
    m_kind = new PopupMenuBuilder(std::move(kindMenu), this);
    filter->addWidget(m_kind, 1);
    m_dollars = new QPushButton(QStringLiteral("$"), this);
    m_percent = new QPushButton(QStringLiteral("%"), this);
    // A tap on the unit already shown is ignored, which spares a render that would also restart
    // the chart's count and the timer.
    connect(m_dollars, &QPushButton::clicked, this, [this] {
        if (m_distributionType != DistributionType::dollars) {
            m_distributionType = DistributionType::dollars;
            render();
        }
    });
    connect(m_percent, &QPushButton::clicked, this, [this] {
        if (m_distributionType != DistributionType::percentage) {
            m_distributionType = DistributionType::percentage;
            render();
        }
    });
    filter->addWidget(m_dollars);
    filter->addWidget(m_percent);
    column->addLayout(filter);

    m_headerRow = new QWidget(this);
    auto *header = new QHBoxLayout(m_headerRow);
    header->setContentsMargins(0, 8, 0, 0);
    header->addWidget(portfolioLabel(i18n(QStringLiteral("portfolio_sector")), theme.bodyMedium,
                                     theme.unselectedWidgetColor, m_headerRow));
    header->addStretch();
    // Left empty because the text depends on the unit; render() fills it in.
    m_header = portfolioLabel({}, theme.bodyMedium, theme.unselectedWidgetColor, m_headerRow);
    header->addWidget(m_header);
    column->addWidget(m_headerRow);

    m_empty = portfolioLabel({}, theme.bodyMedium, theme.unselectedWidgetColor, this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("distributionEmpty"));
    column->addWidget(m_empty);
    m_rows = new QVBoxLayout;
    column->addLayout(m_rows);

    // A single-shot timer that each render() restarts. Only after 300 ms without a render does
    // m_lastTotal take over the newest total, so renders in quick succession all count up from the
    // same start.
    m_lastTotalTimer = new QTimer(this);
    m_lastTotalTimer->setSingleShot(true);
    m_lastTotalTimer->setInterval(kLastTotalDelayMs);
    connect(m_lastTotalTimer, &QTimer::timeout, this, [this] { m_lastTotal = m_builtTotal; });

    new PortfolioRenderWhenSeen(*this, m_notifier, [this] { render(); });
    // The first content does not wait for the callback above. This has to follow all the set-up,
    // as render() uses the menu, the labels, the row layout and the timer.
    render();
}

void PortfolioStockDistribution::render()
{
    const ThemeData &theme = ThemeModel::current();
    const auto &sectors = m_notifier.sectors();
    const bool hidden = m_notifier.isHidden();
    const qint64 kindValue = m_notifier.totalStockValueByFilter();
    const QString kindText = i18n(kDistributionKindKeys[int(m_notifier.stockFilterType())]);
    // The kind can differ from the box, since the notifier decides it; the box is touched only
    // when the texts differ.
    if (m_kind->value().toString() != kindText)
        m_kind->setValueAndPop(kindText);
    // Both buttons are styled on each render, and as the two tests exclude each other, at most one
    // looks chosen.
    for (auto [button, on] :
         {std::pair{m_dollars, m_distributionType == DistributionType::dollars},
          std::pair{m_percent, m_distributionType == DistributionType::percentage}}) {
        applyStyleSheet(*button, toggleStyle(on));
    }

    QList<DoughnutSlice> slices;
    for (const AssetsChartSector &sector : sectors)
        slices.append(
            {sector.percent, sector.color,
             sector.sector + QStringLiteral(": ") + text_helper::formatDong(sector.totalAmount)});
    m_chart->setSlices(slices);
    const double total = double(kindValue);
    if (hidden) {
        m_chart->setCenter(i18n(QStringLiteral("portfolio_total")), hiddenFormat());
    } else {
        // A new total counts up from the one shown a moment ago; the first one stands at once.
        m_chart->setCenterCountUp(i18n(QStringLiteral("portfolio_total")),
                                  m_lastTotal < 0 ? total : m_lastTotal, total);
    }
    // Recorded while amounts are hidden too, so showing them again later does not count up from an
    // outdated figure.
    m_builtTotal = total;
    // Restarts a running wait. Say m_lastTotal is 100 and a render brings 120: the chart counts
    // from 100 to 120. A render 100 ms later with 125 counts from 100 again, and 300 ms after that
    // m_lastTotal becomes 125.
    m_lastTotalTimer->start();

    // The column header and the empty message exclude each other: without groups only the message
    // for the current kind is shown.
    m_headerRow->setVisible(!sectors.isEmpty());
    m_header->setText(i18n(QStringLiteral("portfolio_value_unit"),
                           {{QStringLiteral("unit"), m_distributionType == DistributionType::dollars
                                                         ? QStringLiteral("VND")
                                                         : QStringLiteral("%")}}));
    m_empty->setVisible(sectors.isEmpty());
    m_empty->setText(emptyHoldingsText(m_notifier.stockFilterType()));

    // Name and colour, in order, are what a row is built from. A different order or colour
    // therefore also counts as a change, while a new amount does not.
    QList<std::pair<QString, QColor>> groups;
    for (const AssetsChartSector &sector : sectors)
        groups.append({sector.sector, sector.color});
    // New prices change the values; the rows stay unless the groups themselves change.
    if (groups != m_rowGroups) {
        // takeAt() hands over the layout item but not its widget, so both are deleted. Rows and
        // dividers go alike, and each row takes its labels with it.
        while (QLayoutItem *item = m_rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The value labels were just deleted with their rows, so the old pointers must go before
        // new ones are added.
        m_rowValues.clear();
        for (const auto &[group, color] : std::as_const(groups)) {
            // The list is still empty at the first group, so dividers fall only between rows:
            // three groups get two.
            if (!m_rowValues.isEmpty())
                m_rows->addWidget(rowDivider(this));
            // A row can outlive the figures it was built with, so it keeps only the group's name
            // and looks up the current sector at the tap. If the name is no longer there, nothing
            // opens.
            auto *row = new TappableRow(
                [this, group] {
                    for (const AssetsChartSector &sector : m_notifier.sectors())
                        if (sector.sector == group)
                            m_notifier.goSectorDetail(sector);
                },
                this);
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 8, 0, 8);
            line->addWidget(new ColorDot(color, 8, row));
            auto *name = portfolioLabel(group, theme.bodyMedium, Qt::black, row);
            // A long name gives way to the value beside it and is cut off, as its own width does
            // not count in the layout.
            name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            line->addWidget(name, 1);
            auto *value = portfolioFigure(theme.bodyMedium, Qt::black, row);
            value->setObjectName(QStringLiteral("distributionValue"));
            line->addWidget(value);
            line->addWidget(portfolioLabel(QStringLiteral("›"), theme.bodyMedium,
                                           theme.unselectedWidgetColor, row));
            m_rows->addWidget(row);
            m_rowValues.append(value);
        }
        // Moved only now, after the loop has finished with the groups; the next render compares
        // against them.
        m_rowGroups = std::move(groups);
    }
    // There is one value label per sector, in the same order, because the rows were rebuilt above
    // if the groups differed. This runs on each render, so kept rows also follow changes of price,
    // unit and hiding.
    for (int i = 0; i < sectors.size(); ++i)
        m_rowValues[i]->setText(
            distributionRowValue(sectors[i], m_distributionType, kindValue, hidden));
}

} // namespace tovra::portfolio
