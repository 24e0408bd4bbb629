#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/notification_in_app/ui/state/notification_load_gate.h"
#include "features/notification_in_app/ui/state/notification_state.h"

#include <memory>

namespace tovra::notification_in_app {

class NotificationService;

/// The notification centre's lists and read marks for one main screen, from its start to its
/// end. Handlers run concurrently as their events arrive, each merging its result into the
/// state current when it arrives; older loads run at most five at a time. Every merge keeps each
/// id once. It reloads the All tab on the bus message "hasNewInAppNotification".
class NotificationInAppBloc final : public CoreBloc<NotificationEvent, NotificationState>
{
public:
    static constexpr int kOlderPageSize = 20;
    static constexpr int kOlderLoadsAtOnce = 5;

    explicit NotificationInAppBloc(std::unique_ptr<NotificationService> service,
                                   QObject *parent = nullptr);
    ~NotificationInAppBloc() override;

    [[nodiscard]] bool isLoadedMoreForEmptyTabs() const { return m_isLoadedMoreForEmptyTabs; }
    void close() override;

private:
    using Emit = CoreBloc<NotificationEvent, NotificationState>::Emitter;

    [[nodiscard]] QCoro::Task<> onInit(Emit emit);
    [[nodiscard]] QCoro::Task<> onLoadNewer(NotificationTab tab, Emit emit);
    [[nodiscard]] QCoro::Task<> onLoadOlder(NotificationTab tab, Emit emit);
    void onLoadMoreForEmptyTabs();
    void onMarkAsReadNotification(const InAppNotification &notification, const Emit &emit);
    void onMarkAsReadTab(NotificationTab tab, const Emit &emit);
    void writeReadData(const ReadData &marks);

    std::unique_ptr<NotificationService> m_service;
    NotificationLoadGate m_olderLoads{kOlderLoadsAtOnce};
    bool m_isLoadedMoreForEmptyTabs = false;
};

PerRequest registryKind(const NotificationInAppBloc *);

} // namespace tovra::notification_in_app
