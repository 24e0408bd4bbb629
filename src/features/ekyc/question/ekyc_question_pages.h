#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::ekyc {

/// "/ekyc/answer_question", "/benefit_investment" and "/ekyc/choose_card_stock".
void registerEkycQuestionPages(RouteTable &table);

} // namespace tovra::ekyc
