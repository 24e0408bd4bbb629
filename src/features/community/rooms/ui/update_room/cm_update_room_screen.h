#pragma once

#include <QWidget>

#include <memory>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmRoomBloc;
class CmRoomButton;
class CmRoomPicture;
class CmUpdateRoomBloc;

/// The owner's edit page of a room: pictures, introduction and the owner's background. Its
/// holder lives as long as the page; leaving without saving drops the edits.
class CmUpdateRoomScreen final : public QWidget
{
    Q_OBJECT

public:
    CmUpdateRoomScreen(std::unique_ptr<CmUpdateRoomBloc> bloc, NavigationServiceType &navigation,
                       QWidget *parent = nullptr);
    ~CmUpdateRoomScreen() override;

    /// Opens the page for the room its holder shows now.
    static void push(CmRoomBloc &roomBloc, NavigationServiceType &navigation);

    [[nodiscard]] CmUpdateRoomBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] CmRoomButton *saveButton() const { return m_save; }

private:
    void render();

    std::unique_ptr<CmUpdateRoomBloc> m_bloc;
    NavigationServiceType &m_navigation;
    CmRoomPicture *m_avatar = nullptr;
    CmRoomPicture *m_banner = nullptr;
    CmRoomButton *m_save = nullptr;
};

} // namespace tovra::community
