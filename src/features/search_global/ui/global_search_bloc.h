#pragma once

#include "core/bases/core_bloc.h"
#include "features/search_global/ui/global_search_state.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tovra::search_global {

class GlobalSearchService;
class SearchHistoryService;

/// A keyword chip, or the screen's keyword at opening.
struct SetKeywordEvent
{
    QString keyword;
};
/// Every change of the field's text.
struct UpdateSearchKeywordEvent
{
    QString keyword;
};
/// Without a keyword: the state's keyword.
struct SubmitSearchByKeywordEvent
{
    std::optional<QString> keyword;
};
struct SetSearchTargetEvent
{
    SearchType searchTarget = SearchType::all;
};
struct LoadMoreSearchResultEvent
{
    /// Called once the next page was handled (not when nothing was asked).
    std::function<void()> onCompleted;
};
struct ClearSearchKeywordEvent
{};
struct ClearSearchHistoryEvent
{};

using GlobalSearchEvent =
    std::variant<SetKeywordEvent, UpdateSearchKeywordEvent, SubmitSearchByKeywordEvent,
                 SetSearchTargetEvent, LoadMoreSearchResultEvent, ClearSearchKeywordEvent,
                 ClearSearchHistoryEvent>;

/// The state of one global search screen: one result state per target, fetched lazily when
/// the target is current at a submission; the suggestions, history and most-searched keywords.
/// Submissions and target changes run one after another; typing is debounced by 250 ms and only
/// the newest text's suggestions apply; a newer load-more replaces an older one. Failures are
/// recorded and shown only as the target's status.
class GlobalSearchBloc final : public CoreBloc<GlobalSearchEvent, GlobalSearchState>
{
    Q_OBJECT

public:
    GlobalSearchBloc(std::unique_ptr<SearchHistoryService> historyService,
                     std::optional<QString> keyword, std::unique_ptr<GlobalSearchService> service,
                     QObject *parent = nullptr);
    ~GlobalSearchBloc() override;

    static constexpr std::chrono::milliseconds kTypingDebounce{250};

    /// The field's text as the holder last set it.
    [[nodiscard]] const QString &fieldText() const { return m_fieldText; }
    /// Forgets the process-wide most-searched keywords (tests).
    static void clearHotKeywordCache();

Q_SIGNALS:
    /// The search field shows this text.
    void fieldTextRequested(const QString &text);
    /// The search field gives the focus away.
    void unfocusRequested();

private:
    [[nodiscard]] QCoro::Task<> loadHotKeywords();
    [[nodiscard]] QCoro::Task<> onSubmit(SubmitSearchByKeywordEvent event, Emitter emit);
    [[nodiscard]] QCoro::Task<> onUpdateKeyword(UpdateSearchKeywordEvent event, Emitter emit);
    [[nodiscard]] QCoro::Task<> onLoadMore(LoadMoreSearchResultEvent event, Emitter emit);
    void onSetKeyword(const SetKeywordEvent &event);
    void onSetTarget(const SetSearchTargetEvent &event, const Emitter &emit);
    void setFieldText(const QString &text);
    void remember(const QString &keyword);

    std::unique_ptr<SearchHistoryService> m_history;
    std::unique_ptr<GlobalSearchService> m_service;
    QString m_fieldText;
    quint64 m_newestTyping = 0;
};

} // namespace tovra::search_global
