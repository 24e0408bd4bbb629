#pragma once

#include "features/deposit_withdraw/ui/dw_ui_parts.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra::deposit_withdraw {

/// What one money order's "Chi tiết giao dịch" shows; the page around it is the same for every
/// kind of order.
struct DwOrderDetailView
{
    qint64 amount = 0;
    QString statusText;
    QColor statusColor;
    DwStatusMark mark = DwStatusMark::clock;
    /// The note under the status while the order waits; empty for none.
    QString pendingNote;
    std::function<void(QVBoxLayout &rows, QWidget &content)> transactionRows;
    QString moneyTitle;
    std::function<void(QVBoxLayout &rows, QWidget &content)> moneyRows;
    /// Set while the order can still be cancelled.
    std::function<void()> onCancel;
};

/// The detail page of a deposit or a withdrawal: the amount, its status, the transaction's and
/// the money's boxes, support and the cancel button, drawn again whenever the order changes.
class DwOrderDetailScreen : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        /// "deposit" or "withdraw": the prefix of the page's tracking events and object names.
        QString kind;
        std::function<void()> onBack;
        std::function<DwOrderDetailView()> view;
    };

protected:
    DwOrderDetailScreen(Args args, QWidget *parent);
    /// Draws the page from the order as it is now.
    void render();

private:
    Args m_args;
    QWidget *m_body = nullptr;
};

} // namespace tovra::deposit_withdraw
