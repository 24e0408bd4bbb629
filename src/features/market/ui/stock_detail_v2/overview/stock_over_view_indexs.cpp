/*
 * Builds the fixed frame of the overview page once and then refreshes its contents from the shared
 * `StockChangeNotifier`. Every `changed` signal runs `render`, which does nothing until the
 * company detail is there. Since that signal also comes with each quote, the costlier parts
 * compare their input with what they last showed and rebuild only on a difference. Shareholders
 * and strips live in their own slot layouts, so replacing them keeps their place on the page. Taps
 * leave through the callbacks in `m_actions`.
 */
#include "features/market/ui/stock_detail_v2/overview/stock_over_view_indexs.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/market/ui/stock_detail_v2/overview/share_holder_chart.h"
#include "features/market/ui/stock_detail_v2/overview/stock_expandable_text.h"
#include "features/market/ui/stock_detail_v2/overview/stock_indexs.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "features/market/ui/stock_detail_v2/stock_section_title.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/sideways_strip.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tovra::market {

namespace {

// Used for the icon itself and, with an allowance for the title and margins, for the strip that
// holds it, so a change here moves both.
constexpr int kSectorIcon = 48;
constexpr int kSameGroupLogo = 40;

QLabel *overviewMutedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ctl::bodySmall());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kStockMutedText).name()));
    return label;
}

QIcon overviewIcon(const char *path)
{
    return QIcon(assetsDir() + QLatin1String(path));
}

} // namespace

StockOverViewIndexs::StockOverViewIndexs(StockChangeNotifier &notifier,
                                         StockOverviewActions actions, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("StockOverViewIndexs"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(stockSectionTitle(i18n(QStringLiteral("Overview")), {}, this));
    m_description = new StockExpandableText(3, this);
    column->addWidget(m_description);
    // Creates `m_website` and `m_industry`, which `render` uses without a null check, so it must
    // run before the first `render`.
    column->addWidget(companyLine());

    // A warrant's page knows its terms from the start; the flag follows the detail loads.
    const bool warrant = m_notifier.cwDetail.has_value() || m_notifier.isCoveredWarrant;
    // The title and its help action are chosen once, here. A later change of the notifier's
    // warrant flag does not switch them.
    column->addWidget(stockSectionTitle(
        i18n(warrant ? QStringLiteral("Covered warrant indexs") : QStringLiteral("Indexs")),
        warrant ? m_actions.showCWIndicators : m_actions.showIndicators, this));
    m_figures = new StockIndexs(this);
    column->addWidget(m_figures);
    // The ordinary figures are hidden rather than left out, because `render` keeps filling
    // `m_figures` for warrants too. Without a factory for warrant figures, the ordinary ones stay
    // visible.
    if (warrant && m_actions.coveredWarrantFigures) {
        m_figures->hide();
        m_warrantFigures = m_actions.coveredWarrantFigures(this);
        column->addWidget(m_warrantFigures);
    }
    // An empty layout that holds the chart's position, since the chart can appear, change or
    // vanish after later renders.
    m_shareHolderSlot = new QVBoxLayout();
    column->addLayout(m_shareHolderSlot);
    m_stripSlot = new QVBoxLayout();
    m_stripSlot->setSpacing(8);
    column->addLayout(m_stripSlot);

    connect(&m_notifier, &CoreChangeNotifier::changed, this, &StockOverViewIndexs::render);
    // Shows data the notifier already holds, which may not be followed by another signal.
    render();
}

// Builds the row with the website on the left and the industry on the right. Its labels stay empty
// until `render` fills them.
QWidget *StockOverViewIndexs::companyLine()
{
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);

    auto *website = new TapArea(
        [this] {
            // The address is read from the notifier at the time of the tap, so the handler needs
            // no update when the profile loads or changes.
            if (m_actions.openWebsite && m_notifier.hasCompanyDetail())
                m_actions.openWebsite(m_notifier.stockProfile().website);
        },
        line);
    auto *left = new QVBoxLayout(website);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(overviewMutedLabel(i18n(QStringLiteral("Company website")), website));
    auto *address = new QHBoxLayout();
    m_website = new QLabel(website);
    m_website->setObjectName(QStringLiteral("StockWebsite"));
    m_website->setFont(ctl::bodyMedium());
    // With its width hint ignored, the label can become narrower than its text, and a long address
    // does not widen the page.
    m_website->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *copy = new QToolButton(website);
    copy->setObjectName(QStringLiteral("StockWebsiteCopy"));
    copy->setIcon(overviewIcon("/icons/stock/ic_copy.svg"));
    copy->setAutoRaise(true);
    connect(copy, &QToolButton::clicked, this, [this] {
        // Copies the full address from the profile, not the shortened text in the label.
        if (m_notifier.hasCompanyDetail())
            launch(this, m_notifier.copy(i18n(QStringLiteral("copied")),
                                         m_notifier.stockProfile().website));
    });
    address->addWidget(m_website, 1);
    address->addWidget(copy);
    left->addLayout(address);
    row->addWidget(website, 1);

    auto *right = new QVBoxLayout();
    right->addWidget(overviewMutedLabel(i18n(QStringLiteral("stock_industry")), line));
    m_industry = new QLabel(line);
    m_industry->setObjectName(QStringLiteral("StockIndustryChip"));
    m_industry->setFont(ctl::bodySmall());
    // A long industry name wraps inside its half of the row instead of widening the page.
    m_industry->setWordWrap(true);
    m_industry->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px; padding: 2px 8px;")
            .arg(QColor(kStockChipFill).name()));
    // Left alignment keeps the chip's background as wide as its text needs instead of filling the
    // whole half of the row.
    right->addWidget(m_industry, 0, Qt::AlignLeft);
    row->addLayout(right, 1);
    return line;
}

// Safe to call at any time and as often as wanted: before the company detail arrives it leaves the
// page as it is.
void StockOverViewIndexs::render()
{
    if (!m_notifier.hasCompanyDetail())
        return;
    const StockProfile &profile = m_notifier.stockProfile();
    m_description->setFullText(profile.description.trimmed());
    // Renders come with every tick of the quote: the address is cut again only when it or the
    // room for it changed.
    const int room = std::max(m_website->width(), 80);
    if (profile.website != m_websiteElided.first || room != m_websiteElided.second) {
        m_websiteElided = {profile.website, room};
        m_website->setText(
            m_website->fontMetrics().elidedText(profile.website, Qt::ElideRight, room));
    }
    m_industry->setText(profile.industryName);
    // An empty label would still paint its padding and background as a small blank chip.
    m_industry->setVisible(!profile.industryName.isEmpty());
    m_figures->setFigures(
        stockIndexColumns(m_notifier.stockStatistic(), m_notifier.stockIndicator));

    const QList<ShareHolder> lines = m_notifier.stockStatistic().getTopShareHolder();
    // The chart cannot take new data, so a changed list replaces the whole widget. Deleting the
    // old one also removes it from the slot layout. An empty list leaves the pointer null, and
    // pointers obtained earlier from `shareHolders()` are no longer valid after a replacement.
    if (!m_shareHolders || m_shareHolders->shareHolders() != lines) {
        delete m_shareHolders;
        m_shareHolders = lines.isEmpty() ? nullptr : new ShareHolderChart(lines, this);
        if (m_shareHolders)
            m_shareHolderSlot->addWidget(m_shareHolders);
    }
    renderStrips();
}

// Joins what decides the strips' look into one text and compares it with the last one. Sectors
// give code, title and image, companies give symbol and a watch-list mark: a followed "XYZ" adds
// the lines "XYZ" and "1". A change in a value outside this key does not rebuild the strips by
// itself.
void StockOverViewIndexs::renderStrips()
{
    // Rebuilt only when what the strips show changed.
    QStringList key;
    for (const auto &sector : m_notifier.sectors)
        key << sector.code << sector.title << m_notifier.sectorImages.value(sector.code);
    // Separates the two lists and keeps the key from being empty, so the first pass never matches
    // the initial `m_stripKey`.
    key << QStringLiteral("|");
    for (const auto &company : m_notifier.sameGroupCompanies)
        key << company.symbol
            << (m_notifier.isExistInWatchList(company.symbol) ? QStringLiteral("1")
                                                              : QStringLiteral("0"));
    const QString joined = key.join(QLatin1Char('\n'));
    if (joined == m_stripKey)
        return;
    m_stripKey = joined;
    // The slot holds only titles and whole strips. The items inside a strip are children of its
    // content widget and go with it.
    while (QLayoutItem *item = m_stripSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_notifier.isCoveredWarrant && !m_notifier.sectors.isEmpty()) {
        m_stripSlot->addWidget(stockSectionTitle(i18n(QStringLiteral("Related list")), {}, this));
        // `sidewaysStrip` sets this pointer to the layout that takes the items.
        QHBoxLayout *row = nullptr;
        QScrollArea *strip = sidewaysStrip(kSectorIcon + 44, row, QMargins(), this);
        for (const auto &sector : m_notifier.sectors)
            row->addWidget(sectorItem(sector, strip->widget()));
        // The stretch takes the spare width, so a few items stay together at the left.
        row->addStretch(1);
        m_stripSlot->addWidget(strip);
    }
    if (!m_notifier.sameGroupCompanies.isEmpty()) {
        m_stripSlot->addWidget(stockSectionTitle(i18n(QStringLiteral("Same")), {}, this));
        QHBoxLayout *row = nullptr;
        QScrollArea *strip = sidewaysStrip(kSameGroupLogo + 48, row, QMargins(), this);
        for (const auto &company : m_notifier.sameGroupCompanies)
            row->addWidget(sameGroupCard(company, strip->widget()));
        row->addStretch(1);
        m_stripSlot->addWidget(strip);
    }
}

QWidget *StockOverViewIndexs::sectorItem(const CompanySector &sector, QWidget *parent)
{
    auto *item = new TapArea(
        [this, sector] {
            if (m_actions.openSector)
                m_actions.openSector(sector);
        },
        parent);
    item->setObjectName(QStringLiteral("StockSectorItem"));
    auto *column = new QVBoxLayout(item);
    // The two side margins of 4 are the 8 pixels added to the title in the width below. A title of
    // 120 pixels gives an item of 128, and one of 60 gets the minimum of 88.
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    const auto image = m_notifier.sectorImages.constFind(sector.code);
    QWidget *icon = nullptr;
    if (image != m_notifier.sectorImages.cend()) {
        icon = new NetworkImageWithTovraHolder(*image, ImageFit::cover, 8, item);
    } else {
        // A plain tile stands in while no image is known. When one arrives the strip key changes,
        // and the rebuilt item shows it.
        icon = new QWidget(item);
        icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                                .arg(ctl::disabledColor().name(QColor::HexArgb)));
    }
    icon->setFixedSize(kSectorIcon, kSectorIcon);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new QLabel(sector.title, item);
    title->setFont(ctl::bodySmall());
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(title, 1);
    // One line under the icon: a longer title widens its item rather than wrap out of the strip.
    item->setFixedWidth(std::max(88, title->fontMetrics().horizontalAdvance(sector.title) + 8));
    return item;
}

QWidget *StockOverViewIndexs::sameGroupCard(const CompanySimple &company, QWidget *parent)
{
    auto *card = new TapArea(
        [this, company] {
            // Passing the warrant terms along lets the opened page know from the start that it
            // shows a warrant.
            if (m_actions.openStock)
                m_actions.openStock(StockDetalArgs{company.symbol, company.cwDetail});
        },
        parent);
    card->setObjectName(QStringLiteral("StockSameGroupCard"));
    // Lets a plain widget subclass paint the border from its style sheet. The selector names the
    // card, so the border does not spread to the labels and buttons inside.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#StockSameGroupCard { border: 1px solid %1;"
                                       " border-radius: 8px; }")
                            .arg(ctl::dividerColor().name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    // A warrant shows the logo of its underlying asset; other companies use their own symbol.
    const QString logo = company.cwDetail ? company.cwDetail->underlyingAsset : company.symbol;
    row->addWidget(new ImageCircleCompany(logo, kSameGroupLogo, card));
    auto *symbol = new QLabel(company.symbol, card);
    symbol->setFont(ctl::titleSmall());
    row->addWidget(symbol);
    // The icon takes the tap for itself and does nothing with it.
    auto *follow = new QToolButton(card);
    follow->setObjectName(QStringLiteral("StockSameGroupFollow"));
    follow->setAutoRaise(true);
    // Read once for this card. Following or unfollowing the company changes the strip key, and the
    // next render builds a new card.
    const bool followed = m_notifier.isExistInWatchList(company.symbol);
    follow->setProperty("followed", followed);
    follow->setIcon(overviewIcon(followed ? "/icons/portfolio/ic_heart_fill.svg"
                                          : "/icons/watch_list/ic_add.svg"));
    row->addWidget(follow);
    return card;
}

} // namespace tovra::market
