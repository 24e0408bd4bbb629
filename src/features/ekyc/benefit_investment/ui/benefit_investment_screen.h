/*
 * Declares a widget that presents an amount, a company and a result in labels, next to a slider
 * and two rows of choices. Its state sits in a notifier that callers reach through the widget, as
 * they do the labels and the slider. The accessors hand out pointers and a reference to the
 * widget's own members, so these must not be used once the screen is gone.
 */
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

class BenefitInvestmentChangeNotifier;
class BenefitInvestmentNavigator;

/// What an amount invested in a listed stock would have grown to; shown before verification.
class BenefitInvestmentScreen final : public QWidget
{
    Q_OBJECT

public:
    BenefitInvestmentScreen(bool flag, BenefitInvestmentNavigator *navigator,
                            NavigationServiceType *navigation, QWidget *parent = nullptr);
    ~BenefitInvestmentScreen() override;

    // Dereferences the pointer without a check, so the constructor has to set it before anyone
    // calls this.
    [[nodiscard]] BenefitInvestmentChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] QLabel *capitalLabel() const { return m_capital; }
    [[nodiscard]] QLabel *benefitLabel() const { return m_benefit; }
    [[nodiscard]] QLabel *companyLabel() const { return m_company; }
    [[nodiscard]] QSlider *slider() const { return m_slider; }

    /// "2.292.587đ": whole đồng, floored, grouped with ".".
    [[nodiscard]] static QString amountText(double amount);

private:
    void refresh();
    void rebuildChoices();

    bool m_flag;
    BenefitInvestmentChangeNotifier *m_notifier = nullptr;
    QLabel *m_capital = nullptr;
    QLabel *m_company = nullptr;
    QLabel *m_benefit = nullptr;
    QSlider *m_slider = nullptr;
    QWidget *m_symbolRow = nullptr;
    QWidget *m_periodRow = nullptr;
    // The list holds plain pointers and deletes nothing, so an entry must not outlive its widget.
    QList<QWidget *> m_symbolRings;
    QList<QPushButton *> m_periodChips;
};

} // namespace tovra::ekyc
