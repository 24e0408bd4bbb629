#pragma once

#include <QWidget>

#include <functional>

namespace tovra::saving_product {

/// The savings page: the content fills it; with `showBack` a round back button over it.
class SvProductOverview final : public QWidget
{
public:
    SvProductOverview(QWidget *child, bool showBack, std::function<void()> back,
                      QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    QWidget *m_back = nullptr;
};

} // namespace tovra::saving_product
