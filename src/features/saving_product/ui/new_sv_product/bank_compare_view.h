#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tovra::saving_product {

/// The two plans side by side: tab heads with their rates, then the selected plan's figures,
/// rules and how-to card.
class BankCompareView final : public QWidget
{
public:
    BankCompareView(std::optional<int> index, std::function<void(int)> onChanged,
                    QWidget *parent = nullptr);

    [[nodiscard]] int selectedIndex() const { return m_selectedIndex; }
    /// Reports `tab` and shows it when it is not the one shown.
    void select(int tab);
    /// The early-withdrawal rate as written: shortest exact form, a whole number with ".0".
    [[nodiscard]] static QString rateText(double percent);

private:
    void render();

    std::function<void(int)> m_onChanged;
    int m_selectedIndex;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
};

/// "Cách dùng “Mavo mỗi ngày": the flexible plan's three steps and its note.
class SvProductTutorial final : public QWidget
{
public:
    explicit SvProductTutorial(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// "Cách dùng “Mavo 2 tháng”": the fixed-term plan's three steps.
class SavingFixedTutorial final : public QWidget
{
public:
    explicit SavingFixedTutorial(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::saving_product
