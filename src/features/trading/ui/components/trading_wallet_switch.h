#pragma once

#include <QWidget>

class QLabel;

namespace tovra {
class PopupMenuBuilder;
}

namespace tovra::trading {

class TradingChangeNotifier;

/// The switch between the own and the contest account above the order pages: it names the
/// account traded and opens a menu of both below itself.
class TradingWalletSwitch final : public QWidget
{
    Q_OBJECT

public:
    explicit TradingWalletSwitch(TradingChangeNotifier &notifier, QWidget *parent = nullptr);

    /// The account's line as shown, without markup.
    [[nodiscard]] QString shownText() const;
    /// Opens the menu as a tap on the switch does.
    void open();
    /// Taps the menu's row for the contest account (`contest`) or the own one; false while the
    /// menu is closed or closing.
    bool choose(bool contest);
    /// Whether the menu is on screen, while it fades out after a choice included.
    [[nodiscard]] bool isMenuShown() const;
    void render();

private:
    TradingChangeNotifier &m_notifier;
    PopupMenuBuilder *m_menu = nullptr;
    QLabel *m_label = nullptr;
};

} // namespace tovra::trading
