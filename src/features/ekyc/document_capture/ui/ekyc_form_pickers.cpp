/*
 * Builds the functions that form fields call to open a calendar or a place list. Each keeps a
 * pointer to the navigation service, which must outlive the form using it. Limits and current
 * choices are worked out when a picker opens, not when the form is built.
 */
#include "features/ekyc/document_capture/ui/ekyc_form_pickers.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/ekyc/data/province_api_service.h"
#include "features/ekyc/document_capture/ui/ekyc_choose_location_bottom_sheet.h"
#include "features/ekyc/ekyc_injector.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

namespace {

// Title and args are taken by value because the coroutine still needs its own copies after the
// caller's locals have gone.
QCoro::Task<std::optional<account::Location>>
ekycChoosePlace(NavigationServiceType *navigation, QString title,
                EkycChooseLocationChangeNotifier::Args args)
{
    // One repository per opening; the sheet keeps it.
    std::shared_ptr<EkycLocationRepository> repository(
        ekycInjector().create<EkycLocationRepository>());
    auto *sheet = new EkycChooseLocationBottomSheet(std::move(title), std::move(args),
                                                    std::move(repository), *navigation);
    // Shared with the sheet's callback, which may live longer than this coroutine. It stays empty
    // when the sheet is closed without a tap.
    auto chosen = std::make_shared<std::optional<account::Location>>();
    sheet->setOnChosen([chosen](const account::Location &place) { *chosen = place; });
    // The safe sheet lets the picker take its 93 % of the window; a plain one stops at 9/16.
    auto choosing = navigation->showSafeAppBottomSheet(sheet);
    co_await std::move(choosing);
    if (*chosen)
        co_return **chosen;
    co_return std::nullopt;
}

} // namespace

EkycInformationDatePicker::OpenPicker ekycDatePicker(NavigationServiceType &navigation)
{
    NavigationServiceType *shown = &navigation;
    return [shown](QDate initial) {
        // Read at each opening: on 15 June 2024 the range runs from 1 January 1924 to that day.
        const QDate today = QDate::currentDate();
        return shown->openDatePicker(initial, today, QDate(today.year() - 100, 1, 1));
    };
}

EkycInformationAddressContact::OpenPicker
ekycPlacePicker(NavigationServiceType &navigation, EkycInformationAddressContact::Level level,
                std::function<EkycPlaces()> current)
{
    NavigationServiceType *shown = &navigation;
    // Not a coroutine itself: it prepares the arguments and returns ekycChoosePlace()'s task, so
    // its captures are not needed once it returns.
    return [shown, level, current]() -> QCoro::Task<std::optional<account::Location>> {
        const EkycPlaces places = current();
        using Level = EkycInformationAddressContact::Level;
        EkycChooseLocationChangeNotifier::Args args;
        QString title;
        switch (level) {
        case Level::province:
            title = i18n(QStringLiteral("choose_province"));
            args.selected = places.province;
            break;
        case Level::district:
            title = i18n(QStringLiteral("choose_district"));
            args.selected = places.district;
            if (places.province)
                args.provinceId = places.province->id;
            break;
        case Level::ward:
            title = i18n(QStringLiteral("choose_ward"));
            args.selected = places.ward;
            // Only the direct parent's id is passed: with province 1 and district 5 chosen, the
            // ward list is asked for district 5 alone.
            if (places.district)
                args.districtId = places.district->id;
            break;
        }
        return ekycChoosePlace(shown, std::move(title), std::move(args));
    };
}

} // namespace tovra::ekyc
