/*
 * Builds the sheet on which the user picks one of three picture cards and, for the last two cards,
 * one of three asset kinds. The constructor creates the widgets once; how they look after that
 * comes from render(), which restyles them from m_shareTypeIndex and m_stockFilterIndex. A tap
 * changes one of these indexes and then calls render(). The two lower buttons read both indexes
 * through selection() and hand the result to the callbacks in Args; the sheet neither makes the
 * picture nor closes itself.
 */
#include "features/portfolio/ui/portfolio_sharing_bottom_sheet.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

// A card's position indexes this table, kCardImages, m_cards and m_pictures, and selection() casts
// it to ShareType, so a new order has to be applied to all of them together.
const char *const kCardKeys[3] = {"portfolio_profit_loss", "portfolio_share_distribution",
                                  "portfolio_tab_securities"};
const char *const kCardImages[3] = {"port_share_profit_loss", "port_share_distribute",
                                    "port_share_stock"};
// Same order as held[] in kindEnabled() and, through the cast in selection(), as StockFilterType.
const char *const kKindKeys[3] = {"portfolio_stock", "portfolio_cw", "portfolio_etf"};

} // namespace

PortfolioSharingBottomSheet::PortfolioSharingBottomSheet(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto *title = new QLabel(i18n(QStringLiteral("portfolio_share_title")), this);
    title->setFont(ThemeModel::current().titleSmall.font());
    column->addWidget(title);
    auto *cards = new QHBoxLayout;
    // Three cards fill the row less its margins and gaps; a picture over its label.
    const double widthBox = (SizeConfig::screenWidth() - SizeConfig::screenWidth() * 56 / 375) / 3;
    // Keeps a card in the proportion 107 to 112. On a screen 375 wide, margins and gaps take 56,
    // which leaves a card about 106 wide and 111 high; int() below cuts the fractions.
    const double heightBox = widthBox * 112 / 107;
    for (int i = 0; i < 3; ++i) {
        auto *card = new QPushButton(this);
        card->setFixedSize(int(widthBox), int(heightBox));
        card->setCursor(Qt::PointingHandCursor);
        auto *inside = new QVBoxLayout(card);
        inside->setContentsMargins(6, 10, 6, 8);
        inside->setSpacing(6);
        auto *picture = new QSvgWidget(card);
        // The picture is square, so the tighter side decides. The 44 covers the margins of 10 and
        // 8, the gap of 6 and 20 for the label; a card of about 106 by 111 allows 82 across but
        // only 67 down.
        const int side = int(std::min(widthBox - 24, heightBox - 44));
        picture->setFixedSize(side, side);
        // The picture and the label lie on top of the button, so both let mouse events through to
        // it.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(picture, 0, Qt::AlignHCenter);
        auto *label = new QLabel(i18n(QString::fromLatin1(kCardKeys[i])), card);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        inside->addWidget(label, 1);
        connect(card, &QPushButton::clicked, this, [this, i] { selectShareType(i); });
        cards->addWidget(card);
        m_cards.append(card);
        m_pictures.append(picture);
    }
    column->addLayout(cards);
    auto *kinds = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *kind = new QPushButton(this);
        kind->setFlat(true);
        connect(kind, &QPushButton::clicked, this, [this, i] { selectKind(i); });
        kinds->addWidget(kind);
        m_kinds.append(kind);
    }
    column->addLayout(kinds);
    auto *buttons = new QHBoxLayout;
    auto *download =
        new QPushButton(QStringLiteral("⤓ ") + i18n(QStringLiteral("portfolio_download")), this);
    download->setObjectName(QStringLiteral("shareDownload"));
    download->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1;"
                                           " border-radius: 8px; padding: 8px; }")
                                .arg(ThemeModel::current().primaryColor.name()));
    auto *share =
        new QPushButton(QStringLiteral("⤴ ") + i18n(QStringLiteral("portfolio_share")), this);
    share->setObjectName(QStringLiteral("shareShare"));
    share->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white;"
                                        " border-radius: 8px; padding: 8px; }")
                             .arg(ThemeModel::current().primaryColor.name()));
    // Either callback may be unset, and calling an empty std::function throws, so the tap then
    // does nothing. The selection is read at the tap.
    connect(download, &QPushButton::clicked, this, [this] {
        if (m_args.onDownload)
            m_args.onDownload(selection());
    });
    connect(share, &QPushButton::clicked, this, [this] {
        if (m_args.onShare)
            m_args.onShare(selection());
    });
    buttons->addWidget(download, 1);
    buttons->addWidget(share, 1);
    column->addLayout(buttons);
    // Has to come last, as it walks the three lists filled above and gives the pictures and kind
    // buttons their first content. With both indexes at 0 it frames the first card and dims all
    // the kinds.
    render();
}

// The index is not clamped and must be 0 to 2. Card 1 ends in "port_share_distribute_on.svg" when
// selected and in "_off.svg" otherwise.
QString PortfolioSharingBottomSheet::cardPicturePath(int index, bool selected)
{
    return assetsDir() + QStringLiteral("/portfolio/") + QString::fromLatin1(kCardImages[index]) +
           (selected ? QStringLiteral("_on.svg") : QStringLiteral("_off.svg"));
}

// With the first card chosen no kind is ticked, yet the result still carries m_stockFilterIndex.
PortfolioSharingData PortfolioSharingBottomSheet::selection() const
{
    return {ShareType(m_shareTypeIndex), StockFilterType(m_stockFilterIndex)};
}

bool PortfolioSharingBottomSheet::kindEnabled(int index) const
{
    if (m_shareTypeIndex == 0)
        return false;
    // Args declares the ETF flag before the warrant flag; this array puts them in button order.
    const bool held[3] = {m_args.hasStock, m_args.hasCoveredWarrant, m_args.hasEtf};
    return held[qBound(0, index, 2)];
}

// Leaves the kind index alone: with ETF ticked on card 1, going to card 0 and back shows ETF
// ticked again.
void PortfolioSharingBottomSheet::selectShareType(int index)
{
    m_shareTypeIndex = qBound(0, index, 2);
    render();
}

void PortfolioSharingBottomSheet::selectKind(int index)
{
    // The kind buttons are dimmed but not disabled, so a tap on one that is off still arrives and
    // is dropped here.
    if (!kindEnabled(index))
        return;
    m_stockFilterIndex = index;
    render();
}

void PortfolioSharingBottomSheet::render()
{
    const QColor primary = ThemeModel::current().primaryColor;
    for (int i = 0; i < m_cards.size(); ++i) {
        const bool on = i == m_shareTypeIndex;
        m_pictures[i]->load(cardPicturePath(i, on));
        m_cards[i]->setStyleSheet(
            QStringLiteral("QPushButton { border: %1; border-radius: 8px; background: white; }")
                .arg(on ? QStringLiteral("2px solid ") + primary.name()
                        : QStringLiteral("1px solid ") + palette::css(palette::kBorder)));
    }
    for (int i = 0; i < m_kinds.size(); ++i) {
        const bool ticked = m_shareTypeIndex != 0 && i == m_stockFilterIndex;
        m_kinds[i]->setText((ticked ? QStringLiteral("◉ ") : QStringLiteral("○ ")) +
                            i18n(QString::fromLatin1(kKindKeys[i])));
        // setGraphicsEffect() takes ownership and deletes the effect set before, so repeated
        // renders do not pile them up.
        auto *dim = new QGraphicsOpacityEffect(m_kinds[i]);
        dim->setOpacity(kindEnabled(i) ? 1.0 : 0.4);
        m_kinds[i]->setGraphicsEffect(dim);
    }
}

} // namespace tovra::portfolio
