#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace tovra::search_global {

class GlobalSearchBloc;

/// A titled sideways strip of keyword chips; hidden while it has no keywords.
class SearchKeywordBaseView final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title;
        std::function<void(const QString &)> onTap;
        /// At the right of the title.
        QWidget *action = nullptr;
        /// "🔥 " before the first two.
        bool highlightTop = false;
    };

    explicit SearchKeywordBaseView(Args args, QWidget *parent = nullptr);

    void setKeywords(const QStringList &keywords);
    [[nodiscard]] const QStringList &keywords() const { return m_keywords; }

private:
    Args m_args;
    QStringList m_keywords;
    QHBoxLayout *m_chips = nullptr;
};

/// The suggestion, history and most-searched rows over the holder's state; after a search
/// only the suggestions.
class SearchKeywordRows final : public QWidget
{
    Q_OBJECT

public:
    enum class Shown : quint8 { allRows, suggestionsOnly };

    explicit SearchKeywordRows(GlobalSearchBloc &bloc, Shown shown = Shown::allRows,
                               QWidget *parent = nullptr);

    [[nodiscard]] SearchKeywordBaseView *suggestions() const { return m_suggestions; }
    /// Null when only the suggestions are shown.
    [[nodiscard]] SearchKeywordBaseView *history() const { return m_history; }
    [[nodiscard]] SearchKeywordBaseView *hot() const { return m_hot; }

private:
    void render();

    GlobalSearchBloc &m_bloc;
    SearchKeywordBaseView *m_suggestions = nullptr;
    SearchKeywordBaseView *m_history = nullptr;
    SearchKeywordBaseView *m_hot = nullptr;
};

/// The shortcuts: deposit, buy, sell and savings.
class SearchFunctionView final : public QWidget
{
    Q_OBJECT

public:
    explicit SearchFunctionView(QWidget *parent = nullptr);
};

/// What the savings shortcut asks first; installed by the application.
void setSearchSavingsGate(std::function<bool()> verified);

} // namespace tovra::search_global
