/*
 * Takes its callbacks once, at construction, and its profile and hidden flag on each render(), so
 * new data needs no new widget.
 */
#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tovra::saving_product {

// The forward declaration is enough for a `shared_ptr` passed by reference; code that reads the
// profile's fields needs the full definition.
struct SavingProfileV2;

/// The savings home's header: the totals and the two product cards.
class SavingProfileOverview final : public QWidget
{
public:
    struct Args
    {
        std::function<void(SavingType)> onProduct;
        std::function<void(bool hidden)> onEye;
        std::function<void()> onInfo;
        std::function<void()> onBack;
    };
    explicit SavingProfileOverview(Args args, QWidget *parent = nullptr);
    void render(const std::shared_ptr<SavingProfileV2> &profile, bool hidden);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    QVBoxLayout *m_column;
    // Starts null, while `m_column` has no default and must be set by the constructor.
    QWidget *m_body = nullptr;
};

} // namespace tovra::saving_product
