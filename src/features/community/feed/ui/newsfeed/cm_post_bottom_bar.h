#pragma once

#include "features/community/data/cm_post.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace tovra::community {

class CmPostReactionButton;

/// A post's counts and its reaction, comment and share buttons. It starts from its own post
/// and follows the application's reaction state whenever that holds the same post.
class CmPostBottomBar final : public QWidget
{
public:
    CmPostBottomBar(CmPost post, std::function<void()> onComment, bool inDetail,
                    QWidget *parent = nullptr);

    [[nodiscard]] const CmPost &post() const { return m_post; }
    [[nodiscard]] CmPostReactionButton *reactionButton() const { return m_reaction; }

private:
    void render();
    void renderCounts();

    CmPost m_post;
    std::function<void()> m_onComment;
    bool m_inDetail;
    QWidget *m_countRow;
    /// Over the counts in the detail, shown with them.
    QWidget *m_countDivider = nullptr;
    QHBoxLayout *m_counts;
    QHBoxLayout *m_buttons;
    CmPostReactionButton *m_reaction = nullptr;
    CmReactionType m_reactionKey = CmReactionType::none;
};

} // namespace tovra::community
