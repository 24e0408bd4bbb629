/*
 * Keeps the feedback entries and a loading flag in a notifier that owns the service, and shows
 * them on a screen that builds its list in render(). Both take the service by unique_ptr, so a
 * caller hands it over and keeps no share in it.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/feedback_center/data/feedback_history.h"

#include <QWidget>

#include <memory>

namespace tovra {
class NavigationServiceType;
class ScrollPage;
} // namespace tovra

namespace tovra::feedback_center {

class FeedbackService;

/// The user's entries, newest first; loaded again at each opening.
class FeedbackHistoryNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    FeedbackHistoryNotifier(std::unique_ptr<FeedbackService> service,
                            NavigationServiceType &navigation, QObject *parent = nullptr);
    // Defined out of line, as m_service can only be destroyed where FeedbackService is a complete
    // type.
    ~FeedbackHistoryNotifier() override;

    [[nodiscard]] const QList<FeedbackHistory> &entries() const { return m_entries; }
    [[nodiscard]] bool isLoading() const { return m_loading; }

private:
    std::unique_ptr<FeedbackService> m_service;
    QList<FeedbackHistory> m_entries;
    // True from construction, so an empty list before the first load can be told from a user
    // without entries.
    bool m_loading = true;
};

/// "Lịch sử góp ý": one card per entry, or the empty text.
class FeedbackHistoryScreen final : public QWidget
{
    Q_OBJECT

public:
    FeedbackHistoryScreen(std::unique_ptr<FeedbackService> service,
                          NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~FeedbackHistoryScreen() override;

    [[nodiscard]] FeedbackHistoryNotifier &notifier() { return *m_notifier; }

private:
    void render();

    FeedbackHistoryNotifier *m_notifier;
    ScrollPage *m_list;
};

} // namespace tovra::feedback_center
