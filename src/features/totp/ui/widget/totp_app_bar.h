#pragma once

#include <QWidget>

#include <functional>

namespace tovra::totp {

/// The 56-high bar of every Smart OTP page: back arrow, centred title, optional information button.
class TotpAppBar final : public QWidget
{
    Q_OBJECT

public:
    TotpAppBar(QString title, bool showInfo, std::function<void()> onBack,
               std::function<void()> onInfo = {}, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] QSize sizeHint() const override { return {360, 56}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    bool m_showInfo;
    std::function<void()> m_onBack;
    std::function<void()> m_onInfo;
};

} // namespace tovra::totp
