#pragma once

#include <QWidget>

namespace tovra {

/// White page with the logo (150 x 150) centred above the loading indicator (25), 32 apart.
class SplashScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);
};

} // namespace tovra
