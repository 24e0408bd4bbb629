#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::authentication {

/// The pages of signing in: "login", "login/forgot_password" and the contract viewer "/pdf_viewer"
/// (its argument is the document's address, a QString).
void registerLoginPages(RouteTable &table);

} // namespace tovra::authentication
