/*
 * Registers the computer-driven participants by calling the nextbot and human registrars.
 */
#include "game/match/ParticipantTemplates.h"

#include "game/match/HumanTemplates.h"
#include "game/match/NextbotTemplates.h"

void ParticipantTemplates::Register() {
    NextbotTemplates::Register();
    HumanTemplates::Register();
}
