/*
 * Builds the widget tree for a room's member list and, for the owner, a second list of join
 * requests behind two pills. Taps become events on the blocs, and their stateChanged signal leads
 * back to render(), which discards the old tree and builds a new one from the current states. The
 * rows therefore keep nothing themselves; the chosen sub-tab lives in the tab object so that it
 * survives a rebuild. The request bloc may be null, and then the plain member list shows without
 * pills.
 */
#include "features/community/rooms/ui/room/cm_room_members_tab.h"

#include "core/i18n.h"
#include "features/community/feed/kit/cm_user_tile.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/rooms/ui/room/cm_member_bloc.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "widgets/controls/default_popup_menu.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// The name serves both as object name and as the selector in the style, so the two have to stay
// the same string. An unfilled pill gets no style and shows as bare text.
TapArea *memberRowPill(const QString &name, const QString &text, bool filled,
                       std::function<void()> onTap, QWidget *parent)
{
    auto *pill = new TapArea(std::move(onTap), parent);
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setObjectName(name);
    pill->setFixedHeight(32);
    // The radius of 16 is half the fixed height of 32, which rounds the ends fully; change the two
    // together.
    pill->setStyleSheet(filled ? QStringLiteral("#%1 { background: %2; border-radius: 16px; }")
                                     .arg(name, QColor(palette::kPrimary).name())
                               : QString());
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(14, 0, 14, 0);
    auto *label = roomText(text,
                           filled ? TextStyle{14, 700, 20, Qt::white}
                                  : TextStyle{14, 400, 20, QColor(palette::kPrimary)},
                           pill);
    label->setObjectName(QStringLiteral("CmRoomRowActionText"));
    row->addWidget(label);
    return pill;
}

} // namespace

// The white border of 1 lies inside the square of 8, so the coloured part is 6 across. The parent
// owns the dot; the caller still has to put it in a layout.
QWidget *cmRoomRedDot(QWidget *parent)
{
    auto *dot = new QWidget(parent);
    dot->setObjectName(QStringLiteral("CmRoomRedDot"));
    dot->setFixedSize(8, 8);
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setStyleSheet(QStringLiteral("#CmRoomRedDot { background: %1; border: 1px solid white;"
                                      " border-radius: 4px; }")
                           .arg(QColor(colors::kRoomRedDot).name()));
    return dot;
}

// The blocs are held by reference or bare pointer and have to outlive this widget. The connections
// use the widget as context, so the handlers end with it.
CmRoomMembersTab::CmRoomMembersTab(CmRoomBloc &room, CmMemberBloc &members, CmRequestBloc *requests,
                                   QWidget *parent)
    : QWidget(parent)
    , m_room(room)
    , m_members(members)
    , m_requests(requests)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    // Room changes redraw the list too, because ownership and the member count come from the room
    // state.
    connect(&m_room, &CoreBlocBase::stateChanged, this, [this] { render(); });
    connect(&m_members, &CoreBlocBase::stateChanged, this, [this] { render(); });
    if (m_requests)
        connect(m_requests, &CoreBlocBase::stateChanged, this, [this] {
            // The signal follows each change of the request state, not just a switch between empty
            // and filled; the listener asks hasPendingRequests() for the answer.
            render();
            Q_EMIT pendingRequestsChanged();
        });
    render();
}

bool CmRoomMembersTab::hasPendingRequests() const
{
    return m_requests && !m_requests->state().requests.isEmpty();
}

void CmRoomMembersTab::selectSubTab(CmMemberSubTab tab)
{
    m_subTab = tab;
    render();
}

// Tests the same conditions as render(), so the page asked for belongs to the list on show. The
// owner test matters because m_subTab starts on requests for non-owners as well, who see the
// members.
void CmRoomMembersTab::loadMore()
{
    if (m_requests && m_room.state().isRoomOwner() && m_subTab == CmMemberSubTab::requests)
        m_requests->add(CmLoadMoreRequestsEvent{});
    else
        m_members.add(CmLoadMoreMembersEvent{});
}

QWidget *CmRoomMembersTab::subTabBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setFixedHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    const auto pill = [this, bar, row](CmMemberSubTab tab, const QString &text, bool dot) {
        const bool selected = m_subTab == tab;
        auto *button = new TapArea([this, tab] { selectSubTab(tab); }, bar);
        // The name has to be set before the style is composed, since the selector is read back
        // from the button.
        button->setObjectName(tab == CmMemberSubTab::members
                                  ? QStringLiteral("CmRoomSubTabMembers")
                                  : QStringLiteral("CmRoomSubTabRequests"));
        button->setFixedHeight(33);
        button->setAttribute(Qt::WA_StyledBackground);
        button->setStyleSheet(
            QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                .arg(button->objectName(),
                     selected ? QColor(colors::kTabLine).name() : QStringLiteral("white"),
                     QColor(colors::kTabLine).name()));
        auto *inner = new QHBoxLayout(button);
        inner->setContentsMargins(14, 0, 14, 0);
        inner->setSpacing(4);
        auto *label = roomText(text,
                               selected ? TextStyle{13, 700, 18, QColor(colors::kRoomDark)}
                                        : TextStyle{13, 400, 18, QColor(colors::kMuted)},
                               button);
        label->setObjectName(QStringLiteral("CmRoomSubTabText"));
        inner->addWidget(label);
        if (dot)
            inner->addWidget(cmRoomRedDot(button), 0, Qt::AlignTop);
        row->addWidget(button);
    };
    // Taken from the room rather than from the loaded members, which arrive in pages and may be
    // fewer.
    const qint64 count = qint64(m_room.state().room.memberCount);
    // Counts the requests loaded so far: 3 of them show 3 and the dot, none shows 0 and no dot.
    const qsizetype pending = m_requests ? m_requests->state().requests.size() : 0;
    pill(CmMemberSubTab::members, i18n(QStringLiteral("cm_room_sub_tab_members")).arg(count),
         false);
    pill(CmMemberSubTab::requests, i18n(QStringLiteral("cm_room_sub_tab_requests")).arg(pending),
         pending >= 1);
    row->addStretch(1);
    return bar;
}

QWidget *CmRoomMembersTab::memberRow(const CmUser &user, bool owner, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("CmRoomMember_") + user.id);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new CmUserTile(user, row), 1);
    if (owner) {
        PopupMenuBuilder::Args args;
        args.screenPadding = QMarginsF(16, 16, 16, 16);
        args.anchorBuilder = [](const QVariant &, std::function<void()> open,
                                QWidget *anchorParent) -> QWidget * {
            return memberRowPill(
                QStringLiteral("CmRoomRemove"), i18n(QStringLiteral("cm_room_remove")), true,
                [open] { open(); }, anchorParent);
        };
        // Copied because the menu is built later, when the user reference into the bloc's state
        // may no longer hold.
        const QString id = user.id;
        const QString nickname = user.nickname;
        args.menuBuilder = [this, id, nickname](const QVariant &,
                                                std::function<void(const QVariant &)> select,
                                                QWidget *) -> QWidget * {
            auto *entry = new TapArea([this, id, select] {
                // The menu gets an empty value, as the entry does the work itself through the
                // event. It goes first because a state change caused by the event makes render()
                // replace the row that holds this menu.
                select(QVariant());
                m_members.add(CmRemoveMemberEvent{id});
            });
            entry->setObjectName(QStringLiteral("CmRoomRemoveEntry"));
            auto *inner = new QVBoxLayout(entry);
            inner->setContentsMargins(16, 12, 16, 12);
            auto *label = roomText(i18n(QStringLiteral("cm_room_remove_user")).arg(nickname),
                                   TextStyle{14, 400, 20, QColor(palette::kPrimary)}, entry);
            inner->addWidget(label);
            return new DefaultPopupMenu({entry}, QColor(colors::kRoomPale));
        };
        layout->addWidget(new PopupMenuBuilder(std::move(args), row));
    }
    return row;
}

// Reached only when render() has found a request bloc, so the two handlers use m_requests without
// a null test.
QWidget *CmRoomMembersTab::requestRow(const CmUser &user, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("CmRoomRequest_") + user.id);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(6);
    layout->addWidget(new CmUserTile(user, row), 1);
    const QString id = user.id;
    auto *reject = memberRowPill(
        QStringLiteral("CmRoomReject"), i18n(QStringLiteral("cm_room_reject")), false,
        [this, id] { m_requests->add(CmRejectRequestEvent{id}); }, row);
    layout->addWidget(reject);
    auto *approve = memberRowPill(
        QStringLiteral("CmRoomApprove"), i18n(QStringLiteral("cm_room_approve")), true,
        [this, id] { m_requests->add(CmApproveRequestEvent{id}); }, row);
    layout->addWidget(approve);
    return row;
}

void CmRoomMembersTab::render()
{
    if (m_body) {
        // A rebuild can start inside the tap handler of a pill in the old body, so deleting it on
        // the spot would destroy the widget still running that handler. Hiding it at once keeps it
        // from showing and taking up layout space beside the new body until the deferred delete
        // runs.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 40);
    column->setSpacing(0);
    // Ownership is read from the current room state. If it ends while the tab is open, the pills
    // go and the member list shows, although m_subTab may still say requests.
    const bool owner = m_room.state().isRoomOwner() && m_requests;
    if (owner)
        column->addWidget(subTabBar(m_body));
    QList<QWidget *> rows;
    if (owner && m_subTab == CmMemberSubTab::requests) {
        const CmRequestState &state = m_requests->state();
        for (const CmUser &user : state.requests) {
            QWidget *row = requestRow(user, m_body);
            // The property carries the mark to the shared loop below, which treats busy rows of
            // both lists alike.
            if (state.approvingUids.contains(user.id) || state.rejectingUids.contains(user.id))
                row->setProperty("busy", true);
            rows.append(row);
        }
    } else {
        const CmMemberState &state = m_members.state();
        for (const CmUser &user : state.members) {
            QWidget *row = memberRow(user, owner, m_body);
            if (state.removingUids.contains(user.id))
                row->setProperty("busy", true);
            rows.append(row);
        }
    }
    // Dividers go between rows only: 3 rows get 2, and a single row or an empty list gets none.
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(new CmFullWidthDivider(1, QColor(colors::kDivider), m_body));
        column->addWidget(rows[i]);
        if (rows[i]->property("busy").toBool()) {
            // Busy rows take no taps until their call ends.
            rows[i]->setEnabled(false);
            rows[i]->setAttribute(Qt::WA_StyledBackground);
            // The selector limits the veil to the row itself and leaves its children alone.
            // HexArgb keeps the colour's alpha, which the default name() would drop. Nothing
            // resets this later, because the next state change builds a fresh row.
            rows[i]->setStyleSheet(QStringLiteral("#%1 { background: %2; }")
                                       .arg(rows[i]->objectName(),
                                            QColor(colors::kRoomBusyVeil).name(QColor::HexArgb)));
        }
    }
    column->addStretch(1);
    m_column->addWidget(m_body);
}

} // namespace tovra::community
