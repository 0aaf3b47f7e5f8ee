#include "page_turn_steps.h"

void BuildTurnSteps(int steps, TurnSteps* table) {
    if (steps < 2) steps = 2;
    if (steps > kMaxTurnSteps) steps = kMaxTurnSteps;
    table->count = steps;
    table->half = steps / 2;
    table->unit = steps < 21 ? 680 / steps : 720 / steps;
    for (int i = 0; i < steps; i++)
        table->width[i] = (i < table->half ? i + 1 : steps - i) * table->unit;
}

int ClosedBookOffset(const TurnSteps& table) { return table.unit * table.count / 3; }
