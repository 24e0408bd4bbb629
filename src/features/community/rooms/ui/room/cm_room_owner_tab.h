#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tovra::community {

class CmRoomBloc;

/// The room's introduction: its host with links, background and trading figures, the owner's
/// texts about the host and the room, and its topics. Follows every change of the room.
class CmRoomOwnerTab final : public QWidget
{
    Q_OBJECT

public:
    explicit CmRoomOwnerTab(CmRoomBloc &bloc, QWidget *parent = nullptr);

private:
    void render();

    CmRoomBloc &m_bloc;
    QVBoxLayout *m_column;
    QWidget *m_block = nullptr;
};

/// A text shown on five lines at most, with " Xem thêm" to open it and " Thu gọn" to close it.
class CmExpandableText final : public QWidget
{
    Q_OBJECT

public:
    explicit CmExpandableText(QString text, QWidget *parent = nullptr);

    void toggle();
    [[nodiscard]] bool isExpanded() const { return m_expanded; }

private:
    void render();

    QString m_text;
    bool m_expanded = false;
    QVBoxLayout *m_column;
};

} // namespace tovra::community
