#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra {

/// The loading overlay's content: a transparent square with a spinner in the primary colour.
class LoadingIndicatorDialog final : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingIndicatorDialog(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_spin = nullptr;
    double m_angle = 0.0;
};

} // namespace tovra
