#include "game/openworld/PenaltySummary.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/TX_API.h"
#include "game/openworld/GameManager.h"
#include "game/openworld/PoliceAIController.h"

namespace {

std::string coins(int amount) { return engine::NumberFormat::grouped(amount, 0) + (amount == 1 ? " coin" : " coins"); }

void write(engine::Text* label, std::string text) {
    if (label != nullptr && label->text != text) label->text = std::move(text);
}

}  // namespace

std::string PenaltySummary::fineLine(int fine) { return "Fine: " + coins(fine); }

std::string PenaltySummary::balanceLine(int balance) { return "Balance after the fine: " + coins(balance); }

void PenaltySummary::onStart() {
    const std::vector<PoliceAIController*> found =
        engine().findComponents<PoliceAIController>(/*includeInactive=*/true);
    police_.assign(found.begin(), found.end());
}

void PenaltySummary::onDisable() { shownFor_ = nullptr; }

void PenaltySummary::onLateFrame() {
    PoliceAIController* arresting = nullptr;
    for (const engine::Ref<PoliceAIController>& entry : police_)
        if (PoliceAIController* car = entry.get(); car != nullptr && car->isPlayerArrested) arresting = car;
    // Shown by something else than an arrest: the authored texts stay. The
    // game is frozen while the panel shows, so one reading per arresting car
    // holds (and the store is not read every frame).
    if (arresting == nullptr || arresting == shownFor_.get()) return;
    shownFor_ = arresting;
    const int balance = TX_API::GetCurrency();
    const int fine = GameManager::fineCharged(arresting->fineAmount, balance);
    write(fineText.get(), fineLine(fine));
    write(balanceText.get(), balanceLine(balance - fine));
}

void PenaltySummary::describe(engine::TypeBuilder<PenaltySummary>& type) {
    type.field("fineText", &PenaltySummary::fineText).field("balanceText", &PenaltySummary::balanceText);
}
