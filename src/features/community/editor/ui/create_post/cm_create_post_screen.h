#pragma once

#include "features/community/data/cm_create_post_records.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSvgWidget;
class QScrollArea;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class TapArea;
} // namespace tovra
namespace tovra::document_editor {
class SuperEditor;
}

namespace tovra::community {

class CmCreatePostBloc;
class CmCreatePostHost;
class CmCreatePostToolbar;
class CmPostDataOverview;

/// The route of the post editor.
inline const QString kCmCreatePostRoute = QStringLiteral("/create_post");

/// How the editor is opened: with an order or a room attached, and where the post goes.
struct CmCreatePostOpening
{
    std::optional<buysell::Order> order;
    std::optional<CmRoomBasics> room;
    CmNewsfeedTarget target = CmNewsfeedTarget::global;
};

/// The post editor: the author with the length counter, the rich-text description, the
/// attachment's preview, and the toolbar. Owns its state holder and its host.
class CmCreatePostScreen final : public QWidget
{
public:
    CmCreatePostScreen(std::unique_ptr<CmCreatePostHost> host,
                       std::unique_ptr<CmCreatePostBloc> bloc, NavigationServiceType &navigation,
                       QWidget *parent = nullptr);
    ~CmCreatePostScreen() override;

    /// Passes the community gate first; once the user is in, pushes the editor with a new
    /// state holder for `opening`.
    static void push(NavigationServiceType &navigation, CmCreatePostOpening opening = {});

    [[nodiscard]] CmCreatePostBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] document_editor::SuperEditor &editor() const { return *m_editor; }
    [[nodiscard]] CmCreatePostToolbar &toolbar() const { return *m_toolbar; }
    [[nodiscard]] TapArea *postButton() const { return m_post; }
    [[nodiscard]] QLabel *counter() const { return m_counter; }
    /// Null without an attachment.
    [[nodiscard]] CmPostDataOverview *overview() const { return m_overview; }
    [[nodiscard]] TapArea *targetButton() const { return m_targetButton; }

private:
    QWidget *buildAppBar();
    QWidget *buildInfoRow(QWidget *parent);
    void render();
    void renderTarget();
    void openTargetMenu();

    std::unique_ptr<CmCreatePostHost> m_host;
    std::unique_ptr<CmCreatePostBloc> m_bloc;
    NavigationServiceType &m_navigation;
    QScrollArea *m_scroll = nullptr;
    document_editor::SuperEditor *m_editor = nullptr;
    CmCreatePostToolbar *m_toolbar = nullptr;
    TapArea *m_post = nullptr;
    QLabel *m_postLabel = nullptr;
    QLabel *m_counter = nullptr;
    TapArea *m_targetButton = nullptr;
    QLabel *m_targetLabel = nullptr;
    QSvgWidget *m_targetArrow = nullptr;
    QVBoxLayout *m_overviewHolder = nullptr;
    CmPostDataOverview *m_overview = nullptr;
    std::optional<std::optional<CmUiPostData>> m_shownData;
    int m_shownLength = -1;
    bool m_shownValid = false;
    bool m_validShown = false;
};

} // namespace tovra::community
