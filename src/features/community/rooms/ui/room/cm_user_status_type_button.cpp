/*
 * Shows one pill for the user's relation to the room and replaces it when that relation changes.
 * The bloc's state drives render(), which builds the pill, notes in m_tap what a tap does and
 * remembers what it has shown. Taps do not alter the pill directly: they send an event to the
 * bloc, and the resulting state comes back through render(). The joined pill is the anchor of a
 * popup menu, whose entry sends the event for leaving.
 */
#include "features/community/rooms/ui/room/cm_user_status_type_button.h"

#include "core/i18n.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

/// The pill: a fill, a centred row of an optional icon and the text, an optional tap.
TapArea *userTypeChip(QRgb fill, const QString &icon, const QString &text, QRgb textColor,
                      std::function<void()> onTap, QWidget *parent)
{
    auto *pill = new TapArea(std::move(onTap), parent);
    pill->setObjectName(QStringLiteral("CmRoomUserTypeChip"));
    pill->setFixedHeight(40);
    pill->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the fill and the rounding off the icon and the label inside the pill.
    pill->setStyleSheet(
        QStringLiteral("#CmRoomUserTypeChip { background: %1; border-radius: 20px; }")
            .arg(QColor(fill).name()));
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(6);
    row->addStretch(1);
    if (!icon.isEmpty())
        row->addWidget(cmSvg(icon, QSize(20, 20), pill));
    auto *label = roomText(text, TextStyle{16, 700, 22, QColor(textColor)}, pill);
    label->setObjectName(QStringLiteral("CmRoomUserTypeText"));
    row->addWidget(label);
    row->addStretch(1);
    return pill;
}

/// The drop-down mark after a pill's text, in the text's colour.
void addDropDown(TapArea *pill, QRgb color)
{
    QFile file(cmAsset(QStringLiteral("ic_drop_down.svg")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The SVG is recoloured as text before loading. QColor::name() gives lower-case "#rrggbb" and
    // the replacement is case-sensitive, so the asset has to spell its grey that way for the arrow
    // to change colour.
    QByteArray picture = file.readAll();
    // The picture is drawn in the community's muted grey; the pill's text colour replaces it.
    picture.replace(QColor(colors::kMuted).name().toLatin1(), QColor(color).name().toLatin1());
    auto *arrow = new QSvgWidget(pill);
    arrow->setObjectName(QStringLiteral("CmRoomUserTypeArrow"));
    arrow->load(picture);
    arrow->setFixedSize(12, 12);
    // The cast relies on userTypeChip() having given the pill a QHBoxLayout. For a pill without an
    // icon the row is stretch, text, stretch: three items, so the arrow goes in at index 2.
    auto *row = static_cast<QHBoxLayout *>(pill->layout());
    // Before the closing stretch, next to the text.
    row->insertWidget(row->count() - 1, arrow);
}

} // namespace

CmUserStatusTypeButton::CmUserStatusTypeButton(CmRoomBloc &bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(16, 8, 16, 8);
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    render();
}

void CmUserStatusTypeButton::render()
{
    const CmRoomState &state = m_bloc.state();
    const bool changing = state.type == CmRoomStateType::changingUserType;
    const int type = int(state.room.userType);
    // State changes that touch neither the user type nor the progress flag leave the pill alone,
    // which also keeps an open menu alive. Anything else the pill is to show must join this
    // comparison, or it will not be refreshed.
    if (type == m_shownType && changing == m_changing)
        return;
    m_shownType = type;
    m_changing = changing;
    // Deletion is deferred because a render can be set off by a tap on this very pill, whose
    // handler may still be running. Hiding it at once keeps the old pill from showing beside the
    // new one until then.
    if (m_chip) {
        m_chip->hide();
        m_chip->deleteLater();
    }
    // The old menu builder lives on until its deferred deletion, so the QPointer would not clear
    // itself in time. m_tap holds a raw pointer to that builder and has to go with it; the owner
    // and request-sent pills leave it empty, which makes tapChip() do nothing.
    m_menu = nullptr;
    m_tap = {};
    QWidget *built = nullptr;
    // Each case has to set `built`, since it is dereferenced after the switch; a new user type
    // needs a case of its own.
    switch (state.room.userType) {
    case CmRoomUserType::owner:
        built =
            userTypeChip(colors::kRoomOwnerFill, QStringLiteral("ic_room_owner.svg"),
                         i18n(QStringLiteral("cm_room_manage")), colors::kRoomOwnerText, {}, this);
        break;
    case CmRoomUserType::nonOwnerNotJoined:
        m_tap = [this] {
            m_bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::nonOwnerNotJoinedRequested});
        };
        // The pill calls tapChip() and not m_tap itself, so a real tap and a call from code pass
        // the same check for a change under way.
        built = userTypeChip(
            colors::kRoomJoin, {},
            changing ? QStringLiteral("…") : i18n(QStringLiteral("cm_room_join")), palette::kWhite,
            [this] { tapChip(); }, this);
        break;
    case CmRoomUserType::nonOwnerNotJoinedRequested:
        built = userTypeChip(colors::kRoomPale, QStringLiteral("ic_room_share_app.svg"),
                             i18n(QStringLiteral("cm_room_request_sent")), colors::kLink, {}, this);
        break;
    case CmRoomUserType::nonOwnerJoined: {
        PopupMenuBuilder::Args args;
        args.screenPadding = QMarginsF(16, 16, 16, 16);
        // `changing` is captured by value: the anchor shows the state of the render that made it,
        // and a flip of the flag builds a new menu builder anyway.
        args.anchorBuilder = [this, changing](const QVariant &, std::function<void()> open,
                                              QWidget *parent) -> QWidget * {
            TapArea *chip = userTypeChip(
                colors::kRoomJoinedFill, {},
                changing ? QStringLiteral("…") : i18n(QStringLiteral("cm_room_joined")),
                colors::kRoomJoin, [open] { open(); }, parent);
            if (!changing)
                addDropDown(chip, colors::kRoomJoin);
            return chip;
        };
        args.menuBuilder = [this](const QVariant &, std::function<void(const QVariant &)> select,
                                  QWidget *) -> QWidget * {
            // The menu gets its answer before the event is sent, because the event can lead to a
            // render that discards this builder. The entry starts without a parent and is handed
            // to the popup menu below.
            auto *entry = userTypeChip(
                colors::kRoomLeaveFill, QStringLiteral("ic_room_leave.svg"),
                i18n(QStringLiteral("cm_room_leave")), colors::kRoomLeaveText,
                [this, select] {
                    select(QVariant());
                    m_bloc.add(CmChangeRoomUserTypeEvent{CmRoomUserType::nonOwnerNotJoined});
                },
                nullptr);
            entry->setObjectName(QStringLiteral("CmRoomLeaveEntry"));
            entry->setMinimumWidth(220);
            return new DefaultPopupMenu({entry}, QColor(colors::kTabLine));
        };
        auto *menu = new PopupMenuBuilder(std::move(args), this);
        m_menu = menu;
        m_tap = [menu] { menu->pushMenu(); };
        built = menu;
        break;
    }
    }
    // This stops mouse input during a change. Calls to tapChip() do not arrive as mouse events,
    // hence its own check of m_changing.
    built->setAttribute(Qt::WA_TransparentForMouseEvents, changing);
    m_chip = built;
    m_column->addWidget(built);
}

void CmUserStatusTypeButton::tapChip()
{
    if (!m_changing && m_tap)
        m_tap();
}

bool CmUserStatusTypeButton::chooseLeave()
{
    if (!m_menu || !m_menu->route())
        return false;
    // The entry is looked up by the object name set in render(), so the two strings must stay the
    // same. Tapping it runs the same handler as a user's tap.
    auto *entry = m_menu->route()->findChild<TapArea *>(QStringLiteral("CmRoomLeaveEntry"));
    if (!entry)
        return false;
    entry->tap();
    return true;
}

QString CmUserStatusTypeButton::chipText() const
{
    // m_chip is either the pill itself or the menu builder around it, so the label is searched by
    // name at any depth. The result is empty when no such label is found.
    const auto *label =
        m_chip ? m_chip->findChild<QLabel *>(QStringLiteral("CmRoomUserTypeText")) : nullptr;
    return label ? label->text() : QString();
}

} // namespace tovra::community
