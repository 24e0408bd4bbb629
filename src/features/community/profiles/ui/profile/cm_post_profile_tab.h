#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tovra {
class RefreshController;
}

namespace tovra::community {

class CmPostCard;
class CmProfileBloc;
class CmProfilePostsBloc;
struct CmProfileState;

/// The posts of the user on a profile, or the block notice when the viewer blocked them.
class CmPostProfileTab final : public QWidget
{
    Q_OBJECT

public:
    CmPostProfileTab(QString userId, CmProfileBloc &profileBloc, CmProfilePostsBloc &postsBloc,
                     QWidget *parent = nullptr);

    [[nodiscard]] QList<CmPostCard *> cards() const;
    /// What pulling up at the end of the list does; nothing once no older page exists.
    void loadMore();

private:
    void onProfileState();
    void render();

    QString m_userId;
    CmProfileBloc &m_profileBloc;
    CmProfilePostsBloc &m_postsBloc;
    RefreshController *m_refresh = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    bool m_wasSuccess = false;
    bool m_wasBlocked = false;
};

} // namespace tovra::community
