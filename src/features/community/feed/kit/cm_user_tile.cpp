/*
 * Lays out a tappable user row once, in its constructor: the avatar, then the full name above the
 * nickname. Tapping asks a newly created navigator for the profile screen. The tile has no outer
 * margins, so the list that places it provides the spacing.
 */
#include "features/community/feed/kit/cm_user_tile.h"

#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/navigation/community_navigator.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

CmUserTile::CmUserTile(CmUser user, QWidget *parent) : TapArea({}, parent), m_user(std::move(user))
{
    setObjectName(QStringLiteral("CmUserTile_") + m_user.id);
    // The base class is built before m_user, so the handler is set here; it carries a copy of the
    // id and does not depend on the tile's fields.
    setOnTap([id = m_user.id] {
        communityInjector().create<CommunityNavigator>()->toProfileScreen(id);
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new CircleNetworkImage(m_user.avatarUrl, 40, this));
    auto *column = new QVBoxLayout();
    column->setSpacing(2);
    const TextStyle nameStyle{14, 600, 17, QColor(colors::kInk)};
    auto *name = new QLabel(m_user.fullName, this);
    name->setObjectName(QStringLiteral("CmUserTileName"));
    name->setWordWrap(true);
    // Two lines at most; the rest is cut.
    name->setMaximumHeight(2 * 17);
    name->setStyleSheet(nameStyle.styleSheet());
    auto *nickname = new QLabel(QStringLiteral("@") + m_user.nickname, this);
    nickname->setStyleSheet(TextStyle{12, 400, 16, QColor(colors::kMuted)}.styleSheet());
    column->addWidget(name);
    column->addWidget(nickname);
    // The stretch gives the text column the width left beside the 40 px avatar.
    row->addLayout(column, 1);
}

} // namespace tovra::community
