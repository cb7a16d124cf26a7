/*
 * Picks the menu's map from the saved campaign position.
 */
#include "game/data/MatchChoice.h"

#include "game/data/Saves.h"

Configuration::MapType MatchChoice::MenuMap() {
    const auto order = Configuration::MapsOrder();
    static_assert(std::tuple_size_v<decltype(order)> > 0, "the campaign needs a map");
    const int count = static_cast<int>(order.size());
    // The second `%` handles negatives: with 5 maps, -1 gives 4.
    const int location = (Saves::Location() % count + count) % count;
    return order[static_cast<std::size_t>(location)];
}
