#pragma once

#include <QWidget>

#include <functional>

namespace tovra::mox {

/// "Bạn muốn chuyển …đ vào tài khoản Tovra Moxcup?" with "Không" and "Đồng ý"; closes with
/// the answer.
class MoxTransferConfirmDialog final : public QWidget
{
    Q_OBJECT

public:
    MoxTransferConfirmDialog(qint64 amount, std::function<void(bool)> close,
                             QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(bool)> m_close;
};

} // namespace tovra::mox
