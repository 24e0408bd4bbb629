#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace tovra::market {

/// The page menu: a small card at the top right under the bar with the chart appearance entry.
/// It covers the page while shown, so that a tap anywhere else closes it.
class StockPageMenu final : public QWidget
{
    Q_OBJECT

public:
    StockPageMenu(std::function<void()> onAppearance, std::function<void()> onDismiss,
                  QWidget *parent = nullptr);

    [[nodiscard]] QAbstractButton *appearanceEntry() const { return m_entry; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> m_onDismiss;
    QWidget *m_card = nullptr;
    QAbstractButton *m_entry = nullptr;
};

} // namespace tovra::market
