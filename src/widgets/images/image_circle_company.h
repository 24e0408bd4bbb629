#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

namespace tovra {

/// The round logo of a listed company: a grey circle with the brand mark, and the logo from
/// the storage over it once its address is known and the image loaded.
class ImageCircleCompany final : public QWidget
{
    Q_OBJECT

public:
    explicit ImageCircleCompany(QString symbol, std::optional<double> diameter = std::nullopt,
                                QWidget *parent = nullptr);

    /// A row reused for another symbol: forget the address and look up the new one.
    void setSymbol(const QString &symbol);
    [[nodiscard]] QString symbol() const { return m_symbol; }
    [[nodiscard]] QString address() const { return m_address; }
    [[nodiscard]] bool hasLogo() const { return !m_logo.isNull(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void getImage(bool network = false);
    void setAddress(const QString &address);

    QString m_symbol;
    double m_diameter;
    QString m_address;
    QImage m_logo;
    int m_generation = 0;
};

} // namespace tovra
