#pragma once

#include "features/notification_in_app/ui/state/notification_state.h"

#include <QObject>

namespace tovra::notification_in_app {

/// The notification screen's selected tab, and whether the change came from a chip tap (the
/// pages then follow) or from the pages (the chips then follow).
struct TabState
{
    NotificationTab tab = NotificationTab::all;
    bool fromTab = false;

    bool operator==(const TabState &) const = default;
};

/// The screen-local holder of the selected tab.
class TabCubit final : public QObject
{
    Q_OBJECT

public:
    explicit TabCubit(bool openCommunityTab, QObject *parent = nullptr);

    [[nodiscard]] const TabState &state() const { return m_state; }
    /// An equal state is not emitted.
    void switchTo(NotificationTab tab, bool fromTab = true);

Q_SIGNALS:
    void stateChanged();

private:
    TabState m_state;
};

} // namespace tovra::notification_in_app
