#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/registry/per_request.h"
#include "features/feedback_center/data/feedback_history.h"

#include <QStringList>

#include <memory>

namespace tovra::feedback_center {

class FeedbackCenterNavigator;
class FeedbackService;

/// The feedback form's topics, note and save.
class FeedbackNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    FeedbackNotifier(std::unique_ptr<FeedbackService> service,
                     std::unique_ptr<FeedbackCenterNavigator> navigator, QObject *parent = nullptr);
    ~FeedbackNotifier() override;

    [[nodiscard]] const QStringList &topics() const { return m_topics; }
    [[nodiscard]] const QString &note() const { return m_note; }
    void setNote(const QString &note);
    [[nodiscard]] FeedbackCenterNavigator &navigator() const { return *m_navigator; }

    /// Saves under the loading overlay; the success dialog or the exception dialog follows, and
    /// the note is cleared at the end either way.
    [[nodiscard]] QCoro::Task<> saveFeedback(FeedbackHistory entry);

private:
    // Shared with a save still running when the form goes away.
    std::shared_ptr<FeedbackService> m_service;
    std::shared_ptr<FeedbackCenterNavigator> m_navigator;
    QString m_note;
    QStringList m_topics;
};

PerRequest registryKind(const FeedbackNotifier *);

/// The form's picks: the filled stars and the topics in the order they were tapped.
class FeedbackPicks
{
public:
    /// Fills stars 0..index; a tap never empties the rating.
    void tapStar(int index);
    /// Removes a picked topic, appends another.
    void tapTopic(const QString &topic);
    [[nodiscard]] int starCount() const { return m_stars; }
    [[nodiscard]] const QStringList &topics() const { return m_topics; }
    /// The entry a send builds from the picks and the note, none without a star.
    [[nodiscard]] std::optional<FeedbackHistory> entry(const QString &note) const;
    void clear();

private:
    int m_stars = 0;
    QStringList m_topics;
};

} // namespace tovra::feedback_center
