#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tovra {
class InputSuggestion;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::buysell {
class TextInputFormatter;
}

namespace tovra::trading {

class TradingChangeNotifier;
class TradingNavigator;

/// The order form of the Buy and Sell pages: a limit-order form or the side's market-order
/// form, inside the side's frame. Holds no order data; every edit goes to the state holder.
class TradingInput final : public QWidget
{
    Q_OBJECT

public:
    /// `afterEkycTrade`: the first trade after identity verification, whose buy amount comes
    /// only from the quick-amount chips.
    TradingInput(TradingChangeNotifier &notifier, TradingNavigator &navigator, bool afterEkycTrade,
                 QWidget *parent = nullptr);
    ~TradingInput() override;

    [[nodiscard]] const QString &priceStepNote() const { return m_priceStepNote; }

Q_SIGNALS:
    /// The action button was pressed with an allowed order.
    void confirmRequested();

private:
    void buildLimitForm(QWidget *form);
    void buildMarketForm(QWidget *form);
    void render();
    void renderFrame(bool sell);
    void renderLimitForm();
    void renderMarketForm(bool sell);
    void onAmountEdited(const QString &text);
    void onChipSelected(qint64 amount);
    /// The largest chip: what the side can spend or sell; none for the gift's first buy.
    [[nodiscard]] std::optional<qint64> chipMaximum(bool sell) const;

    TradingChangeNotifier &m_notifier;
    TradingNavigator &m_navigator;
    bool m_afterEkycTrade;
    QString m_priceStepNote;
    std::unique_ptr<buysell::TextInputFormatter> m_priceFormatter;
    std::unique_ptr<buysell::TextInputFormatter> m_quantityFormatter;
    std::unique_ptr<buysell::TextInputFormatter> m_amountFormatter;

    QLabel *m_cashLine = nullptr;
    QLabel *m_availability = nullptr;
    QPushButton *m_depositLink = nullptr;

    QWidget *m_limitForm = nullptr;
    QToolButton *m_stepInfo = nullptr;
    QLineEdit *m_priceField = nullptr;
    QLabel *m_priceWarning = nullptr;
    QLabel *m_priceMessage = nullptr;
    QLineEdit *m_quantityField = nullptr;
    QLabel *m_quantityMessage = nullptr;
    QLabel *m_ceilValue = nullptr;
    QLabel *m_floorValue = nullptr;
    QLabel *m_refValue = nullptr;
    QLabel *m_matchedValue = nullptr;
    QLabel *m_limitEstimate = nullptr;

    QWidget *m_marketForm = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLineEdit *m_amountField = nullptr;
    QLabel *m_marketMessage = nullptr;
    QToolButton *m_buyingPowerInfo = nullptr;
    QWidget *m_missingRow = nullptr;
    QLabel *m_missingText = nullptr;
    QPushButton *m_fastDeposit = nullptr;
    QLabel *m_bestPrice = nullptr;
    QLabel *m_estimateLabel = nullptr;
    QLabel *m_estimate = nullptr;
    QWidget *m_escrowRow = nullptr;
    QLabel *m_escrow = nullptr;

    RoundedTovraButton *m_sellAll = nullptr;
    RoundedTovraButton *m_action = nullptr;
    InputSuggestion *m_chips = nullptr;
};

} // namespace tovra::trading
