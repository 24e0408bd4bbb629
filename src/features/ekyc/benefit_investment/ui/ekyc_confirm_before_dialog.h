#pragma once

#include <QWidget>

#include <functional>

namespace tovra::ekyc {

/// Asks the user to verify the identity before trading; its opener gives both actions.
class EkycConfirmBeforeDialog final : public QWidget
{
    Q_OBJECT

public:
    EkycConfirmBeforeDialog(std::function<void()> onVerifyNow, std::function<void()> onLater,
                            QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::ekyc
