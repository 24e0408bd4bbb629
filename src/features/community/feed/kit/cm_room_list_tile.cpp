/*
 * Lays out a tappable room row once, in its constructor, from the room it is given. The upper part
 * holds the avatar beside the name and member count; a strip of category chips follows when the
 * room has categories. Nothing is updated later, so a changed room needs a new tile.
 */
#include "features/community/feed/kit/cm_room_list_tile.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/navigation/community_navigator.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

CmRoomListTile::CmRoomListTile(CmRoomBasics room, QWidget *parent)
    : TapArea({}, parent), m_room(std::move(room))
{
    setObjectName(QStringLiteral("CmRoomListTile_") + m_room.id);
    // Set here and not through the base constructor, which runs before m_room exists. The closure
    // keeps its own copy of the id.
    setOnTap([id = m_room.id] {
        communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(id);
    });
    auto *column = new QVBoxLayout(this);
    // The bottom margin is 0 because the last part brings its own gap: 16 px of spacing without
    // categories, or the chip strip with them.
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setSpacing(12);
    row->addWidget(new CircleNetworkImage(m_room.avatarUrl, 44, this), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout();
    lines->setSpacing(4);
    auto *name = new QLabel(m_room.name, this);
    name->setObjectName(QStringLiteral("CmRoomListTileName"));
    name->setWordWrap(true);
    // Two lines of 20 px make 40 px; a longer wrapped name is cut there.
    name->setMaximumHeight(2 * 20);
    name->setStyleSheet(TextStyle{14, 700, 20, QColor(colors::kInk)}.styleSheet());
    lines->addWidget(name);
    auto *members = new QLabel(this);
    members->setObjectName(QStringLiteral("CmRoomListTileMembers"));
    // Rich text is needed for the bold count, so the translated word is escaped before it joins
    // the markup.
    members->setTextFormat(Qt::RichText);
    members->setText(QStringLiteral("<b>") + QString::number(qint64(m_room.memberCount)) +
                     QStringLiteral("</b>") +
                     i18n(QStringLiteral("cm_room_members")).toHtmlEscaped());
    members->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kInk)}.styleSheet());
    lines->addWidget(members);
    row->addLayout(lines, 1);
    column->addLayout(row);
    if (m_room.categories.isEmpty()) {
        column->addSpacing(16);
        return;
    }
    auto *strip = new QWidget(this);
    // The 20 px chips are centred in the 40 px strip, which leaves 10 px above and below them.
    strip->setFixedHeight(40);
    auto *chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (const QString &category : m_room.categories) {
        auto *chip = new QLabel(category, strip);
        chip->setObjectName(QStringLiteral("CmRoomTopicChip"));
        chip->setFixedHeight(20);
        chip->setStyleSheet(TextStyle{10, 500, 14, QColor(colors::kMuted)}.styleSheet() +
                            QStringLiteral(" background: %1; border-radius: 10px;"
                                           " padding: 0px 8px;")
                                .arg(QColor(palette::kPaleBlue).name()));
        chips->addWidget(chip);
    }
    // Takes the spare width, so the chips stay at the left at their natural size.
    chips->addStretch(1);
    column->addWidget(strip);
}

} // namespace tovra::community
