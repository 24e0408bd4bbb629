#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/subject.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"

#include <QPointer>

#include <array>

namespace tovra::community {

/// The feed tabs in their fixed order; a tab's index is its position here.
enum class CmFeedTab : quint8 { timeline, moxLeaderboard, recommendation, trend };
inline constexpr std::array<CmFeedTab, 4> cmTabTypeOrder{
    CmFeedTab::timeline, CmFeedTab::moxLeaderboard, CmFeedTab::recommendation, CmFeedTab::trend};
[[nodiscard]] constexpr int cmTabIndex(CmFeedTab tab)
{
    for (std::size_t i = 0; i < cmTabTypeOrder.size(); ++i)
        if (cmTabTypeOrder[i] == tab)
            return int(i);
    return -1;
}

/// Which feed tab is selected (-1 until the tab view reports one) and the back-to-top button.
class CmTabNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit CmTabNotifier(QObject *parent = nullptr);

    [[nodiscard]] int index() const { return m_index; }
    /// The same value again does nothing; a new one hides the back-to-top button first.
    void setIndex(int index);
    /// Replays the latest index (first -1) to each new listener.
    [[nodiscard]] rx::Stream<int> indexStream() const { return m_indexes.stream(); }
    void setBackToTop(CmBackToTopButton *button) { m_backToTop = button; }
    [[nodiscard]] CmBackToTopButton *backToTop() const { return m_backToTop; }

private:
    int m_index = -1;
    rx::BehaviorSubject<int> m_indexes{-1};
    QPointer<CmBackToTopButton> m_backToTop;
};

} // namespace tovra::community
