#pragma once

#include <QWidget>

class QLineEdit;
class QVariantAnimation;

namespace tovra {

/// Six round cells over a hidden numeric field; a cell fills when it holds a digit.
class OtpInputView final : public QWidget
{
    Q_OBJECT

public:
    explicit OtpInputView(QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    void clear() { setText(QString()); }
    /// Gives the field the keyboard; asked before the cells show, it does so once they show.
    void focusInput();
    void clearFocusInput();
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    /// Shakes the cells sideways: the answer to a wrong code.
    void shake();
    [[nodiscard]] QSize sizeHint() const override { return {360, 40}; }

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setOffset(double offset);

    QLineEdit *m_field;
    QVariantAnimation *m_shake = nullptr;
    double m_offset = 0;
    bool m_focusWhenShown = false;
};

} // namespace tovra
