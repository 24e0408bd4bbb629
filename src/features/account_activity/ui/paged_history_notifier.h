/*
 * Loads a history page by page and keeps the rows, the paging position and the loading and error
 * flags that a list view draws from. The base class hides the row type, so one view serves every
 * kind of history; the template below it adds the rows, the filter and the fetching. A new filter,
 * a pull or a retry ends in the same request function, which calls the supplied fetch, stores the
 * answer and notifies the listeners. A generation number shared by the requests decides whether an
 * answer still counts. Nothing is fetched until the first filter has arrived.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/notification_center.h"
#include "core/rx/stream.h"
#include "core/tracking_service.h"
#include "widgets/lists/refresh_controller.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tovra::account_activity {

/// One page of a history answer: the rows the server holds for the query and this page's rows.
template<class Item> struct HistoryPage
{
    // Counts the rows of all pages together, not of this one; it is compared with the number of
    // rows loaded so far.
    qint64 total = 0;
    QList<Item> items;
};

/// What the list view reads of a paged history, whatever its rows are.
class PagedHistoryState : public CoreChangeNotifier
{
public:
    using CoreChangeNotifier::CoreChangeNotifier;

    [[nodiscard]] RefreshController &refreshController() { return *m_refresh; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool hasError() const { return m_hasError; }
    [[nodiscard]] std::exception_ptr error() const { return m_error; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool canLoadMore() const { return m_canLoadMore; }
    [[nodiscard]] virtual qsizetype count() const = 0;

    virtual void loadData() = 0;
    virtual void reloadData() = 0;
    virtual void loadMoreData() = 0;

protected:
    // A child of the state, so Qt deletes it together with the state and anything using it must go
    // first.
    RefreshController *m_refresh = new RefreshController(this);
    // Starts true so that a view drawn before the first filter arrives shows placeholders and not
    // the empty text.
    bool m_isLoading = true;
    std::exception_ptr m_error;
    bool m_hasError = false;
    int m_page = 1;
    bool m_canLoadMore = false;
};

/// A history read page by page under a filter that the screen hands over: the first page when
/// a filter different from the last arrives, again on pull-down, the next on pull-up while the
/// server holds more. A record posted under `message` replaces the loaded row with its id.
template<class Item, class Filter> class PagedHistoryNotifier final : public PagedHistoryState
{
public:
    using Fetch = std::function<QCoro::Task<HistoryPage<Item>>(int page, Filter filter)>;
    /// The posted record, when the payload is one.
    using Payload = std::function<std::optional<Item>(const QVariant &)>;
    using SameRow = std::function<bool(const Item &, const Item &)>;

    // Tells how to recognise a posted record and find its row; without it the notifier subscribes
    // to no message.
    struct Replace
    {
        QString message;
        Payload payload;
        SameRow sameRow;
    };

    PagedHistoryNotifier(rx::Stream<Filter> filterStream, Fetch fetch,
                         std::optional<Replace> replace = std::nullopt, QObject *parent = nullptr)
        : PagedHistoryState(parent), m_fetch(std::move(fetch)), m_replace(std::move(replace))
    {
        if (m_replace)
            NotificationCenter::subscribe(m_replace->message, this,
                                          [this](const QVariant &payload) { replaceRow(payload); });
        // An equal filter sent twice in a row is dropped by distinct and causes no reload. The
        // filter is stored before loading because the request reads it from the member.
        listenStream(filterStream.distinct().listen([this](const Filter &filter) {
            m_filter = filter;
            loadData();
        }));
    }

    // Covers a state that is destroyed without being disposed; after a normal dispose the
    // unsubscribing simply runs a second time.
    ~PagedHistoryNotifier() override { unsubscribe(); }

    [[nodiscard]] const QList<Item> &items() const { return m_items; }
    [[nodiscard]] qsizetype count() const override { return m_items.size(); }
    [[nodiscard]] const std::optional<Filter> &currentFilter() const { return m_filter; }

    // Listeners are told before the request starts, so the placeholders appear at once. The old
    // rows stay in the list until the answer replaces them, hidden by the loading flag.
    void loadData() override
    {
        m_isLoading = true;
        m_hasError = false;
        m_page = 1;
        notifyListeners();
        request(Kind::load);
    }

    // Leaves the loading flag alone, unlike a first load, so the current rows stay visible until
    // the new first page replaces them.
    void reloadData() override
    {
        m_page = 1;
        request(Kind::reload);
    }

    void loadMoreData() override
    {
        if (!m_canLoadMore)
            return;
        ++m_page;
        request(Kind::more);
    }

    void dispose() override
    {
        unsubscribe();
        PagedHistoryState::dispose();
    }

private:
    enum class Kind : quint8 { load, reload, more };

    void unsubscribe()
    {
        if (m_replace)
            NotificationCenter::unsubscribe(m_replace->message, this);
    }

    // A load or reload takes a new generation, while a further page keeps the current one because
    // it extends the same list. For example, a load runs as generation 1 and a changed filter
    // starts generation 2; when the answer to 1 arrives late, 1 differs from 2 and it is dropped.
    // A further page asked for under generation 1 is dropped in the same way.
    void request(Kind kind)
    {
        if (!m_filter)
            return;
        // An answer for a filter no longer in force is dropped: the newest request wins.
        const int generation = kind == Kind::more ? m_generation : ++m_generation;
        runFuture<HistoryPage<Item>>(
            m_fetch(m_page, *m_filter),
            [this, kind, generation](HistoryPage<Item> page) {
                if (generation != m_generation)
                    return;
                if (kind == Kind::more)
                    m_items.append(page.items);
                else
                    m_items = std::move(page.items);
                if (kind == Kind::reload)
                    m_refresh->refreshCompleted();
                else if (kind == Kind::more)
                    m_refresh->loadComplete();
                m_isLoading = false;
                // With 20 rows loaded of a total of 45 more can be fetched; with 45 of 45 the
                // paging stops. The rows must be stored before this comparison.
                m_canLoadMore = m_items.size() < page.total;
                notifyListeners();
            },
            [this, kind, generation](std::exception_ptr error) {
                // A failure of an outdated request is dropped too, so it is neither shown nor
                // recorded.
                if (generation != m_generation)
                    return;
                if (kind == Kind::reload)
                    m_refresh->refreshCompleted();
                else if (kind == Kind::more)
                    m_refresh->loadComplete();
                m_isLoading = false;
                m_error = error;
                m_hasError = true;
                TrackingService::shared().recordError(error);
                notifyListeners();
            });
    }

    void replaceRow(const QVariant &payload)
    {
        const std::optional<Item> posted = m_replace->payload(payload);
        if (!posted)
            return;
        // Only the first matching row is replaced, and it keeps its place. A record that matches
        // no loaded row is ignored without a notification, and the paging state does not change.
        for (Item &row : m_items) {
            if (m_replace->sameRow(row, *posted)) {
                row = *posted;
                notifyListeners();
                return;
            }
        }
    }

    Fetch m_fetch;
    std::optional<Replace> m_replace;
    std::optional<Filter> m_filter;
    QList<Item> m_items;
    int m_generation = 0;
};

} // namespace tovra::account_activity
