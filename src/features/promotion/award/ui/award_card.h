#pragma once

#include "features/promotion/award/data/award.h"

#include <QAbstractButton>

#include <functional>

class QLabel;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::promotion {

/// One award of a list: its name and short description; on the unreceived tab the "Nhận"
/// button. A tap on the card opens its detail.
class AwardCard final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Args
    {
        Award award;
        bool showReceive = false;
        std::function<void()> onTap;
        std::function<void()> onReceive;
    };

    explicit AwardCard(Args args, QWidget *parent = nullptr);

    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QAbstractButton *receiveButton() const { return m_receive; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// Each line keeps to one line, cut with an ellipsis.
    void elide();

    Args m_args;
    QLabel *m_name = nullptr;
    QLabel *m_summary = nullptr;
    QAbstractButton *m_receive = nullptr;
};

} // namespace tovra::promotion
