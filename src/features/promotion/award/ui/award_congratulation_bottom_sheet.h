#pragma once

#include <QWidget>

class QLabel;

namespace tovra::promotion {

struct Award;

/// The sheet after a receipt: the award and its prize, a code or an amount in đồng.
class AwardCongratulationBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    explicit AwardCongratulationBottomSheet(const Award &award, QWidget *parent = nullptr);

    [[nodiscard]] QString prizeText() const;

    /// The code of a code award, else the grouped amount followed by "đ".
    [[nodiscard]] static QString prize(const Award &award);

private:
    QLabel *m_prize = nullptr;
};

} // namespace tovra::promotion
