/*
 * Holds the state behind the two invitation lists: rows, next page numbers, date ranges, sort
 * order and reminder counts. Callers start loads or change the order or filter, then read the
 * lists again when the base class signals a change. The range and order fields are shared by both
 * lists, while each list has its own page number, "has more" flag and refresh controller.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/ekyc/campaign/domain/invitation_rules.h"
#include "features/ekyc/data/invitation.h"

#include <QCoroTask>
#include <QMap>

#include <functional>
#include <optional>

namespace tovra {
class RefreshController;
}

namespace tovra::ekyc {

class GetInvitationUseCase;
class InviteMeNavigator;
class RemindUserUseCase;

/// The friends the user referred, in progress and finished, page by page, with the reminders
/// counted on this device.
class InvitationsChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    // The three referenced objects must outlive the notifier. showReminded and showRemainDate may
    // be left empty; the other functions are called without a test and must be set.
    struct Deps
    {
        InviteMeNavigator &navigator;
        GetInvitationUseCase &invitations;
        RemindUserUseCase &remind;
        /// The stored counts by friend id, and adding one to each given id.
        std::function<QCoro::Task<QMap<QString, qint64>>()> getUsersRemind;
        std::function<QCoro::Task<>(QStringList)> cacheUserRemind;
        std::function<void()> showReminded;
        std::function<void()> showRemainDate;
        std::function<void(std::exception_ptr)> showError;
        std::function<QDateTime()> now;
    };

    /// Starts the first page of both lists, without waiting for either.
    explicit InvitationsChangeNotifier(Deps deps, QObject *parent = nullptr);

    [[nodiscard]] const QList<Invitation> &processing() const { return m_processing; }
    [[nodiscard]] const QList<Invitation> &successful() const { return m_successful; }
    [[nodiscard]] bool processingHasMore() const { return m_processingHasMore; }
    [[nodiscard]] bool successfulHasMore() const { return m_successfulHasMore; }
    [[nodiscard]] const std::optional<QString> &sortKey() const { return m_sortKey; }
    [[nodiscard]] const QString &orderBy() const { return m_orderBy; }
    [[nodiscard]] const QString &order() const { return m_order; }
    [[nodiscard]] const QList<QMap<QString, QString>> &ranges() const { return m_ranges; }
    [[nodiscard]] const QList<QDateTime> &chosenMonths() const { return m_chosenMonths; }
    [[nodiscard]] RefreshController &processingRefresh() const { return *m_processingRefresh; }
    [[nodiscard]] RefreshController &successfulRefresh() const { return *m_successfulRefresh; }
    [[nodiscard]] QDateTime now() const { return m_deps.now(); }

    // Without refresh the next page is appended; with it the list is cleared and starts again at
    // page 1. The same holds for the successful list.
    void loadProcessingInvitations(bool refresh = false);
    void loadSuccessInvitations(bool refresh = false);
    /// The sort sheet's choice: both lists again from page 1.
    void updateOrderBy(const QString &sortKey);
    void toFilter();
    /// The filter page's result.
    void applyFilter(const QList<MonthRange> &ranges, const QString &sortKey,
                     const QList<QDateTime> &months);
    void remind(const QString &userId);
    void remindAll();
    void showRemainDateDef();
    void toReward();

private:
    [[nodiscard]] QCoro::Task<> loadProcessing(bool refresh);
    [[nodiscard]] QCoro::Task<> loadSuccessful(bool refresh);
    [[nodiscard]] QCoro::Task<> init();
    [[nodiscard]] QCoro::Task<> remindTask(QString userId);
    [[nodiscard]] QCoro::Task<> remindAllTask();
    void applySortKey(const QString &sortKey);
    void setDefaultRange();

    Deps m_deps;
    // Start and end of the default window, set once by init() and used again when a filter comes
    // back without ranges.
    QDateTime m_from;
    QDateTime m_to;
    // Stored counts by friend id, replaced on each in-progress refresh. The successful list does
    // not read them.
    QMap<QString, qint64> m_mapReminds;
    QList<Invitation> m_processing;
    QList<Invitation> m_successful;
    QList<QMap<QString, QString>> m_ranges;
    // Handed to the filter page when it opens again, so it can start from the last choice.
    QList<QDateTime> m_chosenMonths;
    RefreshController *m_processingRefresh = nullptr;
    RefreshController *m_successfulRefresh = nullptr;
    // Unset until a sort or filter is applied; until then requests use the defaults below,
    // created_at ascending.
    std::optional<QString> m_sortKey;
    // The page to request next, counted from 1, not the last one loaded.
    int m_processingPage = 1;
    int m_successfulPage = 1;
    // Remind-all presses during the life of this object; it starts at 0 and a refresh does not
    // reset it.
    qint64 m_remindAllCount = 0;
    QString m_order = QStringLiteral("asc");
    QString m_orderBy = QStringLiteral("created_at");
    // True until a load returns an empty page, so pulling for more is possible before anything has
    // arrived.
    bool m_processingHasMore = true;
    bool m_successfulHasMore = true;
};

} // namespace tovra::ekyc
