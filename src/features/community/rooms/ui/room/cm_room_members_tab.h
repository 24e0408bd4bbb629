#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tovra::community {

class CmMemberBloc;
class CmRequestBloc;
class CmRoomBloc;
struct CmUser;

enum class CmMemberSubTab : quint8 { members, requests };

/// The room's members. The owner has two sub-tabs, starting on the pending requests: members
/// with removal, and requests with approve and reject.
class CmRoomMembersTab final : public QWidget
{
    Q_OBJECT

public:
    /// `requests` only for a room opened as owner.
    CmRoomMembersTab(CmRoomBloc &room, CmMemberBloc &members, CmRequestBloc *requests,
                     QWidget *parent = nullptr);

    void selectSubTab(CmMemberSubTab tab);
    [[nodiscard]] CmMemberSubTab subTab() const { return m_subTab; }
    /// Whether the pending-request dot shows.
    [[nodiscard]] bool hasPendingRequests() const;
    /// The next page of the list on show.
    void loadMore();

Q_SIGNALS:
    void pendingRequestsChanged();

private:
    void render();
    [[nodiscard]] QWidget *subTabBar(QWidget *parent);
    [[nodiscard]] QWidget *memberRow(const CmUser &user, bool owner, QWidget *parent);
    [[nodiscard]] QWidget *requestRow(const CmUser &user, QWidget *parent);

    CmRoomBloc &m_room;
    CmMemberBloc &m_members;
    CmRequestBloc *m_requests;
    CmMemberSubTab m_subTab = CmMemberSubTab::requests;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
};

/// The 8-point orange-red dot of pending requests.
[[nodiscard]] QWidget *cmRoomRedDot(QWidget *parent);

} // namespace tovra::community
