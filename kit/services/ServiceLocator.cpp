/*
 * Keeps the one list of services, in order of registration.
 */
#include "kit/services/ServiceLocator.h"

#include <algorithm>

namespace kit {

std::vector<ServiceLocator::Entry>& ServiceLocator::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void ServiceLocator::Remove(std::type_index type, const IGameService* service) {
    // Type and instance must both match, so other services of the type stay.
    std::erase_if(Entries(),
                  [&](const Entry& e) { return e.first == type && e.second == service; });
}

}  // namespace kit
