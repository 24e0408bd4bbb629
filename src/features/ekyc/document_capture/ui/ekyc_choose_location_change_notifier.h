#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "features/account/data/location.h"

#include <QList>

#include <functional>
#include <optional>

namespace tovra::ekyc {

class EkycLocationRepository;

/// One opening of the place picker: the list it loads once and the search over it.
class EkycChooseLocationChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<account::Location> selected;
        /// Given: the districts of this province.
        std::optional<qint64> provinceId;
        /// Given: the wards of this district (before the province).
        std::optional<qint64> districtId;
    };

    /// `repository` outlives the holder; `showError` shows a failed load.
    EkycChooseLocationChangeNotifier(EkycLocationRepository &repository, Args args,
                                     std::function<void(std::exception_ptr)> showError,
                                     QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QList<account::Location> &items() const { return m_shown; }
    [[nodiscard]] bool isSelectLocation(const account::Location &location) const;

    /// Filters 200 ms after the last change, accents and case aside.
    void onSearchText(const QString &text);
    void dispose() override;

private:
    void filter(const QString &text);

    Args m_args;
    QList<account::Location> m_all;
    QList<account::Location> m_shown;
    bool m_loading = true;
    TimerHandle m_debounce;
};

} // namespace tovra::ekyc
