#pragma once

#include "features/market/stock_kit/market_stocks/stock_pick_selection.h"

#include <QObject>

class QLabel;
class QWidget;

namespace tovra {
class CreateListButton;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::market {

/// The controls of a member list's picking, which each screen places where it wants: the
/// counter, the "create a watch list" button, the clear button and the floating "done".
class StockPickControls final : public QObject
{
    Q_OBJECT

public:
    struct Args
    {
        /// The name proposed for the new watch list.
        std::function<QString()> suggest;
        QString clearText;
        /// The counter turns red above the suggested maximum.
        bool warnAboveSuggested = false;
    };

    /// The widgets are created as children of `parent`.
    StockPickControls(Args args, QWidget *parent);

    [[nodiscard]] const StockPickSelection &selection() const { return m_selection; }
    [[nodiscard]] QLabel *counter() const { return m_counter; }
    [[nodiscard]] CreateListButton *createButton() const { return m_create; }
    [[nodiscard]] RoundedTovraButton *clearButton() const { return m_clear; }
    [[nodiscard]] RoundedTovraButton *doneButton() const { return m_done; }

    void toggle(const QString &symbol);
    /// Back: leaves selection mode (true) or does nothing when not selecting (false).
    bool leave();
    void pressDone();

Q_SIGNALS:
    void selectionChanged();

private:
    void render();

    Args m_args;
    StockPickSelection m_selection;
    QLabel *m_counter = nullptr;
    CreateListButton *m_create = nullptr;
    RoundedTovraButton *m_clear = nullptr;
    RoundedTovraButton *m_done = nullptr;
};

} // namespace tovra::market
