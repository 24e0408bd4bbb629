#pragma once

#include <QString>

namespace tovra {

/// TOVRA_APP_DOWNLOAD_URL / app_download_url: where the application is downloaded; the shared
/// pictures' QR codes open it.
[[nodiscard]] QString appDownloadUrl();

} // namespace tovra
