/*
 * Loads one list of places at construction and keeps it whole beside the filtered list on show.
 * Each search starts again from the whole list, so deleting letters brings places back.
 */
#include "features/ekyc/document_capture/ui/ekyc_choose_location_change_notifier.h"

#include "features/ekyc/data/province_api_service.h"

namespace tovra::ekyc {

EkycChooseLocationChangeNotifier::EkycChooseLocationChangeNotifier(
    EkycLocationRepository &repository, Args args,
    std::function<void(std::exception_ptr)> showError, QObject *parent)
    : CoreChangeNotifier(parent), m_args(std::move(args))
{
    // The narrowest id wins: with province 1 and district 5 both given, the wards of district 5
    // are loaded.
    auto load = m_args.districtId   ? repository.getWards(*m_args.districtId)
                : m_args.provinceId ? repository.getDistricts(*m_args.provinceId)
                                    : repository.getProvinces();
    runFuture<QList<account::Location>>(
        std::move(load),
        [this](QList<account::Location> places) {
            m_all = places;
            m_shown = std::move(places);
            m_loading = false;
            notifyListeners();
        },
        [this, showError](std::exception_ptr error) {
            // The spinner is cleared before the error is shown, so the sheet does not look busy
            // behind the dialog.
            m_loading = false;
            notifyListeners();
            if (showError)
                showError(error);
        });
}

bool EkycChooseLocationChangeNotifier::isSelectLocation(const account::Location &location) const
{
    return m_args.selected && m_args.selected->id == location.id &&
           m_args.selected->name == location.name;
}

void EkycChooseLocationChangeNotifier::onSearchText(const QString &text)
{
    m_debounce = clock().singleShot(std::chrono::milliseconds(200), [this, text] { filter(text); });
}

void EkycChooseLocationChangeNotifier::filter(const QString &text)
{
    // Only the query loses its accents, so nameSearch must come without them: "Hà" becomes "ha"
    // and matches "Ha Noi". An empty query matches every place.
    const QString query = account::removeVietnameseAccents(text.toLower());
    m_shown.clear();
    for (const account::Location &place : m_all) {
        if (place.nameSearch.toLower().contains(query))
            m_shown.append(place);
    }
    notifyListeners();
}

void EkycChooseLocationChangeNotifier::dispose()
{
    // A filter still waiting would otherwise notify after disposal.
    m_debounce.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::ekyc
