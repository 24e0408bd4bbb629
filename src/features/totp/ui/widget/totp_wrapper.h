#pragma once

#include <QWidget>

namespace tovra::totp {

class TotpAppBar;

/// The frame of every Smart OTP page: the home gradient behind the app bar, the content below
/// on the scaffold colour.
class TotpWrapper final : public QWidget
{
    Q_OBJECT

public:
    TotpWrapper(TotpAppBar *appBar, QWidget *content, QWidget *parent = nullptr);

    [[nodiscard]] TotpAppBar *appBar() const { return m_appBar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TotpAppBar *m_appBar;
};

} // namespace tovra::totp
