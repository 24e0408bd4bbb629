#pragma once

#include <QWidget>

class QLineEdit;

namespace tovra {

/// A one-time code typed into six square boxes, one character in each, over a hidden numeric
/// field that takes the keys. A box is (screen width - 7 x horizontal padding) / 6 wide, so the
/// six of them and the gaps between them fill the page between its paddings; placed in a
/// narrower column (a sheet inside a padded page) the boxes shrink to fit it.
class BoxedCodeField final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLength = 6;

    explicit BoxedCodeField(QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    void setText(const QString &text);
    /// While set every box is drawn in the error colour.
    void setError(bool error);
    [[nodiscard]] bool hasError() const { return m_error; }
    void focusInput();
    void clearFocusInput();
    [[nodiscard]] QLineEdit *field() const { return m_field; }
    /// The side of one box on a full page, and the box `index` (0..5) in this widget's
    /// coordinates at its present width.
    [[nodiscard]] static double cellSide();
    [[nodiscard]] QRectF cellRect(int index) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLineEdit *m_field;
    bool m_error = false;
};

} // namespace tovra
