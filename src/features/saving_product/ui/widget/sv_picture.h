#pragma once

#include <QWidget>

namespace tovra::saving_product {

/// An SVG picture of assets/sv_product/ drawn at a fixed size.
class SvPicture final : public QWidget
{
public:
    SvPicture(const QString &fileName, QSize size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
};

} // namespace tovra::saving_product
