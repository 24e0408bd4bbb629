/*
 * Keeps the simulator's three inputs, capital, symbol and period, next to the result derived from
 * them. The accessors return stored state, apart from the two limits, which are read from the
 * configuration on each call. The inputs change through the setters, which recompute and notify at
 * once, so a listener can read all accessors together.
 */
#pragma once

#include "core/bases/core_change_notifier.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>

namespace tovra::ekyc {

class BenefitInvestmentNavigator;

/// State holder of the investment benefit simulator over the built-in configuration.
class BenefitInvestmentChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    /// `showConfirm` shows the confirm-before dialog with its two actions.
    BenefitInvestmentChangeNotifier(BenefitInvestmentNavigator *navigator,
                                    nlohmann::ordered_json config,
                                    std::function<void()> showConfirm = {},
                                    QObject *parent = nullptr);

    /// Capital grown by the stock's fraction over the period; the capital when none is given.
    [[nodiscard]] static double computeBenefit(const nlohmann::ordered_json &config,
                                               const QString &symbol, const QString &period,
                                               double capital);

    [[nodiscard]] double minValue() const;
    [[nodiscard]] double maxValue() const;
    [[nodiscard]] double benefit() const { return m_benefit; }
    [[nodiscard]] double capital() const { return m_capital; }
    [[nodiscard]] const QString &symbol() const { return m_symbol; }
    [[nodiscard]] const QString &period() const { return m_period; }
    // Empty when the configuration has no name for the chosen symbol.
    [[nodiscard]] const QString &companyName() const { return m_companyName; }
    [[nodiscard]] const QStringList &symbols() const { return m_symbols; }
    [[nodiscard]] const QStringList &periods() const { return m_periods; }

    void setCaptital(double capital);
    void setSymbol(const QString &symbol);
    void setPeriod(const QString &period);
    // Returns nothing: it recomputes and notifies, and the result is then read from benefit().
    void getBenefit();
    void toTrading();
    [[nodiscard]] BenefitInvestmentNavigator *navigator() const { return m_navigator; }

private:
    // Run once, from the timer started in the constructor.
    void fillLists();

    // Borrowed, and may be null, so callers of navigator() must check it.
    BenefitInvestmentNavigator *m_navigator;
    nlohmann::ordered_json m_config;
    std::function<void()> m_showConfirm;
    // Stays 0 until the first getBenefit(), which comes with fillLists() unless a setter is called
    // sooner.
    double m_benefit = 0;
    double m_capital = 0;
    QString m_symbol;
    QString m_period;
    QString m_companyName;
    QStringList m_symbols;
    QStringList m_periods;
};

} // namespace tovra::ekyc
