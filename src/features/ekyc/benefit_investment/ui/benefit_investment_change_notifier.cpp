/*
 * Works out what an invested capital would grow to, using fractions looked up in a JSON
 * configuration by stock symbol and period. Construction sets the capital to the configured
 * minimum and leaves the lists and first choices to the next turn of the event loop. From then on
 * each setter stores its value and calls getBenefit(), which refreshes the company name and the
 * result and notifies. Lookups check presence and type first, so an incomplete configuration gives
 * empty or ungrown values instead of an exception.
 */
#include "features/ekyc/benefit_investment/ui/benefit_investment_change_notifier.h"

#include "shared/text/text_helper.h"

#include <QTimer>

namespace tovra::ekyc {

namespace {

QVariant benefitConfigValue(const nlohmann::ordered_json &config, const char *key)
{
    const auto it = config.find(key);
    // A missing key and a value that is not a number both give an invalid QVariant, which the
    // callers pass on to parseToDouble().
    if (it == config.end() || !it->is_number())
        return {};
    return QVariant(it->get<double>());
}

QStringList benefitConfigTexts(const nlohmann::ordered_json &config, const char *key)
{
    QStringList texts;
    const auto it = config.find(key);
    if (it == config.end() || !it->is_array())
        return texts;
    for (const auto &item : *it) {
        // Items that are not strings are skipped; the rest keep the configured order, whose first
        // entry becomes the default choice.
        if (item.is_string())
            texts.append(QString::fromStdString(item.get<std::string>()));
    }
    return texts;
}

} // namespace

BenefitInvestmentChangeNotifier::BenefitInvestmentChangeNotifier(
    BenefitInvestmentNavigator *navigator, nlohmann::ordered_json config,
    std::function<void()> showConfirm, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_config(std::move(config))
    , m_showConfirm(std::move(showConfirm))
{
    m_capital = minValue();
    // The owner can connect and draw before the lists arrive. With `this` as context the call is
    // dropped if the notifier is destroyed first; fillLists() itself covers one that is disposed
    // but still alive.
    QTimer::singleShot(0, this, [this] { fillLists(); });
}

double BenefitInvestmentChangeNotifier::computeBenefit(const nlohmann::ordered_json &config,
                                                       const QString &symbol, const QString &period,
                                                       double capital)
{
    double p = 0.0;
    const auto data = config.find("data");
    if (data != config.end() && data->is_object()) {
        const auto entry = data->find(symbol.toStdString());
        if (entry != data->end() && entry->is_object()) {
            const auto percents = entry->find("percents");
            if (percents != entry->end() && percents->is_object()) {
                const auto value = percents->find(period.toStdString());
                if (value != percents->end() && value->is_number())
                    p = value->get<double>();
            }
        }
    }
    // The configured value is a fraction, not a percentage: 0.25 on 10000000 gives 12500000. If
    // any lookup step failed, p is still 0 and the capital comes back unchanged.
    return p * capital + capital;
}

double BenefitInvestmentChangeNotifier::minValue() const
{
    return text_helper::parseToDouble(benefitConfigValue(m_config, "min"));
}

double BenefitInvestmentChangeNotifier::maxValue() const
{
    return text_helper::parseToDouble(benefitConfigValue(m_config, "max"));
}

void BenefitInvestmentChangeNotifier::fillLists()
{
    if (isDisposed())
        return;
    m_symbols = benefitConfigTexts(m_config, "symbols");
    m_periods = benefitConfigTexts(m_config, "periods");
    // value(0) returns an empty string for an empty list, where indexing would be out of range.
    m_symbol = m_symbols.value(0);
    m_period = m_periods.value(0);
    getBenefit();
}

void BenefitInvestmentChangeNotifier::setCaptital(double capital)
{
    m_capital = capital;
    getBenefit();
}

void BenefitInvestmentChangeNotifier::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    getBenefit();
}

void BenefitInvestmentChangeNotifier::setPeriod(const QString &period)
{
    m_period = period;
    getBenefit();
}

void BenefitInvestmentChangeNotifier::getBenefit()
{
    // The name is cleared first so that a stock without one does not keep the name of the previous
    // choice.
    m_companyName.clear();
    const auto data = m_config.find("data");
    if (data != m_config.end() && data->is_object()) {
        const auto entry = data->find(m_symbol.toStdString());
        if (entry != data->end() && entry->is_object()) {
            const auto name = entry->find("company_name");
            if (name != entry->end() && name->is_string())
                m_companyName = QString::fromStdString(name->get<std::string>());
        }
    }
    m_benefit = computeBenefit(m_config, m_symbol, m_period, m_capital);
    notifyListeners();
}

void BenefitInvestmentChangeNotifier::toTrading()
{
    if (m_showConfirm)
        m_showConfirm();
}

} // namespace tovra::ekyc
