#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tovra::community {

class CmRoomBloc;
class CmRoomPostBloc;

/// The room's posts for its members and owner, AMAs pinned on top; others see the locked
/// notice. Follows membership changes at once.
class CmRoomPostsTab final : public QWidget
{
    Q_OBJECT

public:
    CmRoomPostsTab(CmRoomBloc &room, CmRoomPostBloc &posts, QWidget *parent = nullptr);

    [[nodiscard]] bool showsLockedNotice() const { return m_locked; }
    /// The post ids in display order.
    [[nodiscard]] QStringList shownPostIds() const;

private:
    void render();

    CmRoomBloc &m_room;
    CmRoomPostBloc &m_posts;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    bool m_locked = false;
};

} // namespace tovra::community
