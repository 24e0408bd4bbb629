#pragma once

#include "shared/config/decoration_default.h"

#include <QWidget>

namespace tovra::saving_product {

/// A savings page laid over the savings gradient: the content fills it.
class SvProductWrapper final : public QWidget
{
public:
    explicit SvProductWrapper(QWidget *content, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_gradient;
    QWidget *m_content;
};

namespace sv_product_wrapper {

/// The savings cards' shadow: black at 6 %, offset (0, 4), blur 12, spread 4.
[[nodiscard]] const QList<BoxShadow> &savingProductDefaultCard();

} // namespace sv_product_wrapper

} // namespace tovra::saving_product
