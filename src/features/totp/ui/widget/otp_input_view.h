#pragma once

#include <QWidget>

class QLineEdit;

namespace tovra::totp {

/// Six round cells over a hidden numeric field; a cell fills when it holds a digit.
class OtpInputView final : public QWidget
{
    Q_OBJECT

public:
    explicit OtpInputView(QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    void clear() { setText(QString()); }
    void focusInput();
    void clearFocusInput();
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    /// Sideways offset of the cells (the shake).
    void setOffset(double offset);
    [[nodiscard]] QSize sizeHint() const override { return {360, 40}; }

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLineEdit *m_field;
    double m_offset = 0;
};

} // namespace tovra::totp
