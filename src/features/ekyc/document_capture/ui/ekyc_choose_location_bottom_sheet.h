#pragma once

#include "features/ekyc/document_capture/ui/ekyc_choose_location_change_notifier.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;

namespace tovra {
class NavigationServiceType;
class PlatformLoadingIndicator;
} // namespace tovra

namespace tovra::ekyc {

/// The place picker: a searchable list that closes with the tapped `Location`. It keeps its
/// repository: the sheet outlives the pick that closed it, and its loads may still be running.
class EkycChooseLocationBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    EkycChooseLocationBottomSheet(QString title, EkycChooseLocationChangeNotifier::Args args,
                                  std::shared_ptr<EkycLocationRepository> repository,
                                  NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~EkycChooseLocationBottomSheet() override;

    /// Nine tenths and more of the window: the list needs the room.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    /// Told the tapped place just before the sheet closes.
    void setOnChosen(std::function<void(const account::Location &)> onChosen)
    {
        m_onChosen = std::move(onChosen);
    }

    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QListWidget *list() const { return m_list; }

private:
    void render();

    NavigationServiceType &m_navigation;
    std::function<void(const account::Location &)> m_onChosen;
    std::shared_ptr<EkycLocationRepository> m_repository;
    EkycChooseLocationChangeNotifier *m_notifier = nullptr;
    PlatformLoadingIndicator *m_loading = nullptr;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace tovra::ekyc
