/*
 * Fetches the company rows for a list of symbols and publishes them as one map keyed by symbol; a
 * counter lets only the newest request publish.
 */
#include "features/watch_list_v2/ui/bloc/watch_list_detail_bloc.h"

#include <QPointer>

namespace tovra::watch_list_v2 {

WatchListDetailBloc::WatchListDetailBloc(CompaniesBySymbols companiesBySymbols, QObject *parent)
    : CoreBloc(WlStockDetailLoading{}, parent), m_companiesBySymbols(std::move(companiesBySymbols))
{
    on<WlGetCompanyByStock>([this](WlGetCompanyByStock e, Emitter emit) {
        return onGetCompanyByStock(std::move(e), emit);
    });
}

QCoro::Task<> WatchListDetailBloc::onGetCompanyByStock(WlGetCompanyByStock event, Emitter emit)
{
    const QPointer<WatchListDetailBloc> self(this);
    const quint64 tag = ++m_request;
    const QList<market::CompanySimple> rows =
        co_await m_companiesBySymbols(std::move(event.symbols));
    // The wait may outlive this object, so self is tested before the member is read. With requests
    // 1 and 2 pending, answer 1 finds m_request at 2 and stops.
    if (!self || tag != m_request)
        co_return;
    QHash<QString, market::CompanySimple> companies;
    for (const market::CompanySimple &row : rows)
        companies.insert(row.symbol, row);
    emit(WlStockDetailSuccess{std::move(companies)});
}

} // namespace tovra::watch_list_v2
