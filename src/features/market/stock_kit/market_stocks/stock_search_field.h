#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;
class QTimer;

namespace tovra::market {

/// The height of the stock search field and its placeholder: 42, shrinking with the layout
/// scale on small windows.
[[nodiscard]] int heightStockListSearchField();

/// Opens the global search from a read-only field, with the opener's name; installed by the
/// application (nothing happens before).
void setStockSearchOpener(std::function<void(const QString &from)> open);
void openStockSearch(const QString &from);

/// The rounded search box of the market's stock lists. While empty it types the search hints
/// behind the input; with text it shows a search icon and a clear button. Read-only, it is only
/// the tappable hint box.
class StockSearchField final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onTap;
        /// After the clear button emptied the field.
        std::function<void()> onClear;
        /// Every edit by the user; text pushed in by `setText` does not call it.
        std::function<void(const QString &)> onChanged;
        bool readOnly = false;
        /// A fixed placeholder: the hints are not played.
        std::optional<QString> placeholder;
    };

    explicit StockSearchField(Args args, QWidget *parent = nullptr);

    /// The owner's text: replaces the content with the cursor at its end when it differs from
    /// the text pushed last.
    void setText(const QString &text);
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool hasText() const { return m_hasText; }
    /// Null when read-only.
    [[nodiscard]] QLineEdit *input() const { return m_input; }
    [[nodiscard]] QToolButton *clearButton() const { return m_clear; }
    /// The hint shown at the moment (part of it while typing); empty while hidden.
    [[nodiscard]] QString shownHint() const;
    [[nodiscard]] bool isHintShown() const;

    /// One character of a hint every 30 ms, a second's pause between hints.
    static constexpr int kTypeMs = 30;
    static constexpr int kPauseMs = 1000;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextEdited(const QString &text);
    void updateHasText();
    void advanceHint();
    [[nodiscard]] bool showsHintBox() const;

    Args m_args;
    QLineEdit *m_input = nullptr;
    QToolButton *m_clear = nullptr;
    QWidget *m_searchIcon = nullptr;
    QTimer *m_typing = nullptr;
    QStringList m_hints;
    int m_hintIndex = 0;
    int m_hintLength = 0;
    bool m_hasText = false;
    std::optional<QString> m_pushedText;
};

/// The field's loading placeholder.
class StockSearchFieldSkeleton final : public QWidget
{
    Q_OBJECT

public:
    explicit StockSearchFieldSkeleton(QWidget *parent = nullptr);
};

} // namespace tovra::market
