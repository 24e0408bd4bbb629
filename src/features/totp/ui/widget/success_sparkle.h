#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace tovra::totp {

/// The small burst over the success picture: rays that grow and fade, once, when shown.
class SuccessSparkle final : public QWidget
{
    Q_OBJECT

public:
    explicit SuccessSparkle(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVariantAnimation m_progress;
};

} // namespace tovra::totp
