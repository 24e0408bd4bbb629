#pragma once

#include <QWidget>

namespace tovra {

/// The phone-shaped portrait window (width half the height) that holds every page.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace tovra
