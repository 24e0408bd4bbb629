/*
 * Builds the introduction of a room from the bloc's current state, top to bottom: host, links,
 * background card, trading figures, texts and topics. The tab never updates a widget in place;
 * each state change replaces the whole block with a new one. The expandable texts follow the same
 * pattern on a smaller scale, where a toggle flips a flag and rebuilds body and link. Since a
 * rebuilt tab creates fresh expandable texts, a text the user had opened is closed again after the
 * next state change.
 */
#include "features/community/rooms/ui/room/cm_room_owner_tab.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_topics.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "platform/device/url_app_helper.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

const TextStyle kOwnerTabBody{14, 400, 21, QColor(colors::kRoomDark)};
const TextStyle kOwnerTabBold{14, 700, 20, QColor(colors::kRoomDark)};
const TextStyle kOwnerTabHeading{16, 700, 22, QColor(colors::kRoomDark)};

/// The host's avatar inside a bright ring.
class OwnerAvatarFrame final : public QWidget
{
public:
    // The avatar is centred by numbers, not by a layout: 11 + 138 + 11 fills the 160 pixel square.
    // Change the three values together.
    OwnerAvatarFrame(const QString &url, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(160, 160);
        roomAvatar(url, 138, this)->move(11, 11);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient starts at 90 degrees, the top of the circle, and runs once around. The
        // first and last stops share a colour, so no seam shows where the sweep closes.
        QConicalGradient ring(rect().center(), 90);
        ring.setColorAt(0, QColor(colors::kRoomGradientStart));
        ring.setColorAt(0.5, QColor(colors::kRoomCardShadow));
        ring.setColorAt(1, QColor(colors::kRoomGradientStart));
        painter.setPen(QPen(QBrush(ring), 5));
        // Half of the 5 pixel pen falls outside the ellipse, so an inset of 4 leaves 1.5 pixels to
        // the widget's edge and nothing is clipped. On the inside the ring ends at 6.5, which
        // leaves 4.5 pixels before the avatar at 11.
        painter.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
};

QWidget *ownerInfoCell(const QString &labelKey, const QString &value, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(roomText(i18n(labelKey), kOwnerTabBody, cell));
    // An empty value becomes two dashes, so a cell keeps its second line and the grid stays even
    // when the owner left a field blank.
    auto *shown =
        roomText(value.isEmpty() ? QStringLiteral("--") : value, kOwnerTabBold, cell, true);
    // The name is built from the key, not from the translated label, so it stays the same in every
    // language, such as CmRoomInfo_cm_room_education.
    shown->setObjectName(QStringLiteral("CmRoomInfo_") + labelKey);
    column->addWidget(shown);
    return cell;
}

QWidget *ownerTabHeading(const QString &key, QWidget *parent)
{
    auto *label = roomText(i18n(key), kOwnerTabHeading, parent);
    label->setContentsMargins(16, 0, 16, 0);
    return label;
}

} // namespace

// The text has to be stored and the column created before render runs, since it reads the one and
// fills the other.
CmExpandableText::CmExpandableText(QString text, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(16, 8, 16, 24);
    m_column->setSpacing(2);
    render();
}

// Public, so it also opens a text too short to have received a link.
void CmExpandableText::toggle()
{
    m_expanded = !m_expanded;
    render();
}

void CmExpandableText::render()
{
    // takeAt hands over the layout item but not its widget, so both are disposed of separately.
    // The widget goes through deleteLater because a tap on the link ends up here: deleting the
    // link at once would destroy it while its own tap callback is still running.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    QLabel *body = nullptr;
    if (m_expanded) {
        body = roomText(m_text, kOwnerTabBody, this, true);
    } else {
        // The closed state clamps the text to five lines; the open state above uses a plain label
        // with the same text style.
        body = new ClampedLabel(m_text, 5, this);
        body->setStyleSheet(kOwnerTabBody.styleSheet());
    }
    body->setObjectName(QStringLiteral("CmExpandableBody"));
    m_column->addWidget(body);
    // Only a text that runs past five lines offers to open.
    const int lineCount = m_text.count(QLatin1Char('\n')) + 1;
    // Wrapped lines are not measured: the count covers line breaks in the text, and 300 characters
    // stand in for long paragraphs. Three lines with 299 characters get no link, while 300
    // characters or six short lines do. An open text skips this test, so it can always be closed
    // again.
    if (!m_expanded && lineCount <= 5 && m_text.size() < 300)
        return;
    auto *link = new TapArea([this] { toggle(); }, this);
    link->setObjectName(QStringLiteral("CmExpandableLink"));
    auto *row = new QHBoxLayout(link);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(roomText(i18n(m_expanded ? QStringLiteral("cm_room_show_less")
                                            : QStringLiteral("cm_room_show_more")),
                            TextStyle{14, 400, 20, QColor(colors::kLink)}, link));
    row->addStretch(1);
    m_column->addWidget(link);
}

// The signal only reports later changes, so the first render is called directly. The tab as
// context object ends the connection when the tab is destroyed.
CmRoomOwnerTab::CmRoomOwnerTab(CmRoomBloc &bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    render();
}

void CmRoomOwnerTab::render()
{
    // deleteLater takes effect only once control is back in the event loop. Hiding the old block
    // first keeps it from being shown next to its replacement until then.
    if (m_block) {
        m_block->hide();
        m_block->deleteLater();
    }
    m_block = new QWidget(this);
    m_block->setObjectName(QStringLiteral("CmRoomOwnerBlock"));
    m_column->addWidget(m_block);
    const CmRoom &room = m_bloc.state().room;
    // Without an owner the tab stays blank, texts and topics included. The empty block is already
    // in place, so the next render replaces it like any other.
    if (!room.owner)
        return;
    const CmRoomOwner &owner = *room.owner;
    auto *column = new QVBoxLayout(m_block);
    column->setContentsMargins(0, 8, 0, 32);
    column->setSpacing(0);
    column->addWidget(new OwnerAvatarFrame(owner.avatarUrl, m_block), 0, Qt::AlignHCenter);
    auto *title = roomText(i18n(QStringLiteral("cm_room_owner_title")),
                           TextStyle{12, 400, 16, QColor(colors::kMuted)}, m_block);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    auto *nameRow = new QHBoxLayout();
    nameRow->setSpacing(4);
    // This stretch and the one after the badge share the spare width, which centres name and badge
    // as one group.
    nameRow->addStretch(1);
    auto *name =
        roomText(owner.fullName, TextStyle{18, 700, 24, QColor(colors::kRoomDark)}, m_block);
    name->setObjectName(QStringLiteral("CmRoomOwnerName"));
    nameRow->addWidget(name);
    nameRow->addWidget(cmSvg(QStringLiteral("ic_verified.svg"), QSize(14, 14), m_block));
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    column->addWidget(roomText(QStringLiteral("@") + owner.nickname, kOwnerTabBody, m_block), 0,
                      Qt::AlignHCenter);
    column->addSpacing(8);
    auto *links = new QHBoxLayout();
    links->addStretch(1);
    // Icon and address pairs in display order; another network needs just one more pair here.
    const QList<std::pair<QString, QString>> socials{
        {QStringLiteral("ic_linkedin.svg"), owner.linkedInUrl},
        {QStringLiteral("ic_tiktok.svg"), owner.tiktokUrl},
        {QStringLiteral("ic_youtube.svg"), owner.youtubeUrl}};
    for (const auto &[icon, url] : socials) {
        // Networks without an address get no icon. If all three are empty, the row holds nothing
        // but its two stretches.
        if (url.isEmpty())
            continue;
        // The address is captured by value because the list it comes from is gone by the time of a
        // tap.
        auto *link = new TapArea([url] { launch(nullptr, UrlAppHelper::open(url)); }, m_block);
        link->setObjectName(QStringLiteral("CmRoomSocialLink"));
        link->setFixedSize(64, 64);
        // The icon sits in the middle of a larger tap target: (64 - 32) / 2 = 16.
        cmSvg(icon, QSize(32, 32), link)->move(16, 16);
        links->addWidget(link);
    }
    links->addStretch(1);
    column->addLayout(links);

    auto *card = new QWidget(m_block);
    card->setObjectName(QStringLiteral("CmRoomInfoCard"));
    // A plain QWidget needs this attribute to draw the background and border of its style sheet.
    // The selector by object name keeps the border off the labels inside the card.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#CmRoomInfoCard { background: white; border: 1px solid %1;"
                                       " border-radius: 8px; }")
                            .arg(QColor(colors::kCardBorder).name()));
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(16);
    grid->addWidget(ownerInfoCell(QStringLiteral("cm_room_education"), owner.academicDegree, card),
                    0, 0);
    grid->addWidget(ownerInfoCell(QStringLiteral("cm_room_profession"), owner.job, card), 0, 1);
    grid->addWidget(ownerInfoCell(QStringLiteral("cm_room_work_place"), owner.workPlace, card), 1,
                    0);
    grid->addWidget(
        ownerInfoCell(QStringLiteral("cm_room_experience"), owner.investmentExperienceYear, card),
        1, 1);
    auto *cardBox = new QHBoxLayout();
    cardBox->setContentsMargins(16, 16, 16, 16);
    cardBox->addWidget(card);
    column->addLayout(cardBox);

    column->addWidget(ownerTabHeading(QStringLiteral("cm_room_figures"), m_block));
    auto *figures = new QGridLayout();
    figures->setContentsMargins(16, 16, 16, 16);
    figures->setHorizontalSpacing(8);
    figures->setVerticalSpacing(16);
    // This figure is computed against the current time, so it is as of this render and moves on
    // only with the next one.
    figures->addWidget(buildInvestmentTile(QStringLiteral("ic_transaction_per_week.svg"),
                                           i18n(QStringLiteral("cm_room_trades_per_week")),
                                           owner.tradePerWeekStr(clock().now()), m_block),
                       0, 0);
    figures->addWidget(buildInvestmentTile(QStringLiteral("ic_pl_ratio.svg"),
                                           i18n(QStringLiteral("cm_room_gain_loss_ratio")),
                                           owner.gainLossTransactionRatioStr(), m_block),
                       0, 1);
    figures->addWidget(buildInvestmentTile(QStringLiteral("ic_gain_transaction_avg.svg"),
                                           i18n(QStringLiteral("cm_room_gain_average")),
                                           owner.gainTransactionAvgStr(), m_block),
                       1, 0);
    figures->addWidget(buildInvestmentTile(QStringLiteral("ic_loss_transaction_avg.svg"),
                                           i18n(QStringLiteral("cm_room_loss_average")),
                                           owner.lossTransactionAvgStr(), m_block),
                       1, 1);
    column->addLayout(figures);
    column->addSpacing(12);
    // Heading and text are added together or not at all, so an empty text leaves no lone heading.
    // The room's text and the topics below follow the same rule.
    if (!room.aboutOwner.isEmpty()) {
        column->addWidget(ownerTabHeading(QStringLiteral("cm_room_about_owner"), m_block));
        column->addWidget(new CmExpandableText(room.aboutOwner, m_block));
    }
    if (!room.aboutRoom.isEmpty()) {
        column->addWidget(ownerTabHeading(QStringLiteral("cm_room_about_room"), m_block));
        column->addWidget(new CmExpandableText(room.aboutRoom, m_block));
    }
    if (!room.categories.isEmpty()) {
        column->addWidget(ownerTabHeading(QStringLiteral("cm_room_topics"), m_block));
        // The chips share a single row that does not wrap; the stretch at its end keeps them to
        // the left.
        auto *chips = new QHBoxLayout();
        chips->setContentsMargins(16, 8, 16, 8);
        chips->setSpacing(6);
        for (const QString &topic : room.categories) {
            auto *chip = roomPill(cmRoomTopicLabel(topic), colors::kRoomPale,
                                  TextStyle{14, 400, 20, QColor(colors::kMuted)}, 32, 16, m_block);
            chip->setObjectName(QStringLiteral("CmRoomTopicChip"));
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
    }
    // Takes up spare height, so the content stays at the top when the tab is taller than it.
    column->addStretch(1);
}

} // namespace tovra::community
