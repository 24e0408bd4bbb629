#pragma once

#include "core/clock.h"
#include "features/community/data/cm_post.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tovra::community {

class CmPostBottomBar;

/// One post wherever posts are listed: the author row, the text, the media and the bottom
/// bar. What a tap opens depends on where the card stands.
class CmPostCard final : public QWidget
{
    Q_OBJECT

public:
    CmPostCard(CmPost post, CmPostCardParent parent, bool fromProfileTab = false,
               QWidget *parentWidget = nullptr);

    [[nodiscard]] const CmPost &post() const { return m_post; }
    [[nodiscard]] CmPostBottomBar *bottomBar() const { return m_bottomBar; }
    /// Whether the signed-in user wrote the post.
    [[nodiscard]] bool isAuthor() const;
    /// A card far from the view lets its pictures go, and loads them again on its way back.
    void setPicturesHeld(bool held);
    [[nodiscard]] bool picturesHeld() const { return m_picturesHeld; }
    /// Whether the reader read the text on; a card built again shows it read on at once.
    [[nodiscard]] bool isTextExpanded() const;
    void showTextExpanded();

    // What the card's taps do, reachable for tests.
    void toProfileScreen() const;
    void toPostDetailScreen() const;
    void onTappableTextTap(const QString &text) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *buildTopBar();
    [[nodiscard]] QWidget *buildPostDescription();
    void trade() const;
    /// The author's handle and the post's age, which grows while the card is shown.
    void renderHandle();

    CmPost m_post;
    CmPostCardParent m_parent;
    bool m_fromProfileTab;
    QWidget *m_body = nullptr;
    QWidget *m_description = nullptr;
    CmPostBottomBar *m_bottomBar = nullptr;
    QLabel *m_handle = nullptr;
    TimerHandle m_ageTick;
    bool m_picturesHeld = true;
};

/// What the media of a post does where it is drawn.
struct CmPostMediaArgs
{
    /// The copy-trading action of an order; none does nothing.
    std::function<void()> onTrade;
    bool viewerIsAuthor = false;
    bool inRoomFeed = false;
};

/// The view of the post's media by its kind; none for a post without media.
[[nodiscard]] QWidget *cmPostMediaView(const CmPost &post, const CmPostMediaArgs &args,
                                       QWidget *parent);
/// The author's full name with the contest rank and package badges after it.
[[nodiscard]] QWidget *cmPostNameRow(const CmPost &post, QWidget *parent);

/// The contest rank badge: "⚽" for 0, else "⚽ " and two digits on the tier's colour.
[[nodiscard]] QString moxRankText(qint64 rank);
[[nodiscard]] QColor moxRankColor(qint64 rank);

} // namespace tovra::community
