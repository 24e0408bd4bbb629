#pragma once

#include <QObject>

namespace tovra {

enum class RefreshStatus : quint8 { idle, canRefresh, refreshing, completed, failed };
enum class LoadStatus : quint8 { idle, loading, noMore, failed };

/// The refresh and load-more state of one list. The list asks through `refreshRequested` /
/// `loadRequested`; the screen answers with `refreshCompleted`, `loadComplete`, `loadNoData`, ...
class RefreshController final : public QObject
{
    Q_OBJECT

public:
    explicit RefreshController(QObject *parent = nullptr);

    [[nodiscard]] RefreshStatus headerStatus() const { return m_header; }
    [[nodiscard]] LoadStatus footerStatus() const { return m_footer; }
    [[nodiscard]] bool isRefresh() const { return m_header == RefreshStatus::refreshing; }
    [[nodiscard]] bool isLoading() const { return m_footer == LoadStatus::loading; }

    /// Starts a refresh as if the user had pulled; ignored while one runs.
    void requestRefresh();
    /// Starts a load-more; ignored while loading, refreshing or after "no more data".
    void requestLoading();
    /// The refresh finished; with `resetFooterState` a "no more data" footer becomes idle.
    void refreshCompleted(bool resetFooterState = false);
    void refreshFailed();
    void refreshToIdle();
    void loadComplete();
    void loadFailed();
    void loadNoData();
    /// Allows loading again after `loadNoData`.
    void resetNoData();

Q_SIGNALS:
    void refreshRequested();
    void loadRequested();
    void headerStatusChanged(tovra::RefreshStatus status);
    void footerStatusChanged(tovra::LoadStatus status);

private:
    friend class SmartRefresher;
    void setHeader(RefreshStatus status);
    void setFooter(LoadStatus status);

    RefreshStatus m_header = RefreshStatus::idle;
    LoadStatus m_footer = LoadStatus::idle;
};

} // namespace tovra
