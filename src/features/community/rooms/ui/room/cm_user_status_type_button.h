#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tovra {
class PopupMenuBuilder;
}

namespace tovra::community {

class CmRoomBloc;

/// The membership pill of a room's page: ask to join, the pending request, the joined state
/// with its leave menu, or the owner's label. Inert while a change is under way.
class CmUserStatusTypeButton final : public QWidget
{
    Q_OBJECT

public:
    explicit CmUserStatusTypeButton(CmRoomBloc &bloc, QWidget *parent = nullptr);

    /// A tap on the pill as a user would; the joined pill opens its menu.
    void tapChip();
    /// Taps the leave entry of the open menu; false while no menu is open.
    bool chooseLeave();
    [[nodiscard]] QString chipText() const;
    [[nodiscard]] bool isChanging() const { return m_changing; }

private:
    void render();

    CmRoomBloc &m_bloc;
    QVBoxLayout *m_column;
    QWidget *m_chip = nullptr;
    QPointer<PopupMenuBuilder> m_menu;
    std::function<void()> m_tap;
    int m_shownType = -1;
    bool m_changing = false;
};

} // namespace tovra::community
