#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra {
class ScrollPage;
}

namespace tovra::buysell {

/// The frame of the order and fill detail pages: a bar with the title and a close button over
/// a scrolling column.
class OrderDetailPageFrame final : public QWidget
{
    Q_OBJECT

public:
    OrderDetailPageFrame(const QString &title, std::function<void()> onClose,
                         QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] QVBoxLayout *column() const;
    [[nodiscard]] ScrollPage *scroll() const { return m_scroll; }

private:
    ScrollPage *m_scroll = nullptr;
};

/// The symbol at the top of a detail page, centred in the largest display style.
[[nodiscard]] QWidget *orderDetailSymbol(const QString &symbol, QWidget *parent);

} // namespace tovra::buysell
