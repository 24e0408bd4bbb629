#pragma once

#include <QWidget>

#include <functional>

namespace tovra::saving_product {

struct SavingFixedProfile;

/// The contract's progress: an orange bar over a grey track, held within 0 and 1.
class SavingProgressBar final : public QWidget
{
public:
    explicit SavingProgressBar(double fraction, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {120, 6}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction;
};

/// One active contract of the list; a tap anywhere opens it.
class SavingContractCard final : public QWidget
{
public:
    SavingContractCard(const SavingFixedProfile &contract, bool hidden, std::function<void()> onTap,
                       QWidget *parent = nullptr);
};

} // namespace tovra::saving_product
