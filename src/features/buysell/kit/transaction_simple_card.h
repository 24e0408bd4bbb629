#pragma once

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::buysell {

/// One movement of the cash account in another feature's list. The portfolio owns the cash
/// transaction record and its texts; it hands them over already worked out, so that order entry
/// does not depend on the portfolio.
class TransactionSimpleCard final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<QString> id;
        std::optional<QDateTime> createdAt;
        std::optional<qint64> amount;
        std::optional<qint64> before;
        std::optional<qint64> after;
        /// Shown under "Tăng/giảm" when not empty.
        QString statusDescription;
        QString transactionTypeDescription;
        QColor amountColor;
        std::function<void()> onTap;
    };

    explicit TransactionSimpleCard(Args args, QWidget *parent = nullptr);
};

/// The placeholder card of the order and cash-transaction lists while they load.
class TransactionSimpleCardSkeleton final : public QWidget
{
    Q_OBJECT

public:
    explicit TransactionSimpleCardSkeleton(QWidget *parent = nullptr);
};

} // namespace tovra::buysell
