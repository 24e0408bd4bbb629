#pragma once

#include <QStringList>
#include <QWidget>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The capture guide sheet: the example card, the rules as bullets and "Đã hiểu".
class GuideTakeDocument final : public QWidget
{
    Q_OBJECT

public:
    explicit GuideTakeDocument(NavigationServiceType *navigation, QWidget *parent = nullptr);

    /// The items of an HTML unordered list, trimmed.
    [[nodiscard]] static QStringList listItems(const QString &html);
};

} // namespace tovra::ekyc
