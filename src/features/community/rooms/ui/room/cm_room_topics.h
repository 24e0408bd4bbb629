#pragma once

#include "core/bases/core_change_notifier.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tovra::community {

/// One section of the room topics: its title and its topics, in display order.
struct CmRoomTopicSection
{
    /// The translation key of the title.
    QString titleKey;
    QStringList topics;
};

/// The topics a room may be filed under; the create-room form stores these labels.
[[nodiscard]] const QList<CmRoomTopicSection> &cmRoomTopicCatalogue();
/// A stored topic as the app's language shows it.
[[nodiscard]] QString cmRoomTopicLabel(const QString &topic);

/// The explore page's chosen topics; kept for the whole run.
class CmRoomTopicFilterNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    using CoreChangeNotifier::CoreChangeNotifier;

    [[nodiscard]] const QSet<QString> &topics() const { return m_topics; }
    void set(QSet<QString> topics);
    /// Whether a room with these categories passes: no filter, or one category chosen.
    [[nodiscard]] bool passes(const QStringList &categories) const;

private:
    QSet<QString> m_topics;
};

} // namespace tovra::community
