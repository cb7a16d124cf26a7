/*
 * Carves the maze in arrays first, and only then turns the walls left standing into hedge blocks
 * inside a stone rim. Each inner wall is stored once, with the cell of lower index. The carving
 * draws from one generator with a fixed seed, so the maze is the same on each run, and adding or
 * reordering draws changes it.
 */
#include "content/maps/Common.h"

// A hedge maze: a grid of cells whose walls are carved by a fixed-seed depth-first walk.
void BuildLabyrinth(MapWriter& map) {
    map.Material("grass", {0.5f, 0.78f, 0.38f, 1}, "Grass", 3);
    map.Material("hedge", {0.22f, 0.52f, 0.24f, 1}, "Grass", 1.5f);
    map.Material("stone", {0.78f, 0.76f, 0.7f, 1}, "Concrete", 3);
    map.Look({0.42f, 0.62f, 0.86f, 1}, {0.7f, 0.8f, 0.75f, 1}, 30, 120, {0.5f, 0.55f, 0.5f, 1},
             {60, 120, 0});
    map.GroundLight({0.22f, 0.3f, 0.2f, 1});
    map.Level("Normal", 3, 30);
    constexpr int kCells = 10;
    constexpr float kCell = 7.f, kHalf = kCells * kCell / 2.f;
    Ground(map, kHalf + 6.f, "grass");
    // East and south walls of each cell, open where the walk passed.
    bool east[kCells][kCells], south[kCells][kCells], seen[kCells][kCells] = {};
    for (auto& row : east)
        for (bool& w : row) w = true;
    for (auto& row : south)
        for (bool& w : row) w = true;
    unsigned seed = 12345u;
    // Unsigned overflow wraps by definition; the shift drops the low bits, which repeat soonest in
    // this kind of generator.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen[0][0] = true;
    // The top of the stack is the current cell, and a dead end pops back towards one with a choice
    // left. Each cell is pushed once, so the loop ends, with all 100 cells connected.
    while (!stack.empty()) {
        auto [x, z] = stack.back();
        std::vector<std::pair<int, int>> options;
        const int dx[] = {1, -1, 0, 0}, dz[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], nz = z + dz[d];
            if (nx >= 0 && nz >= 0 && nx < kCells && nz < kCells && !seen[nx][nz])
                options.push_back({nx, nz});
        }
        if (options.empty()) {
            stack.pop_back();
            continue;
        }
        auto [nx, nz] = options[next() % options.size()];
        // The wall between two cells belongs to the lower one: a step from (3, 4) to (2, 4) opens
        // east[2][4].
        if (nx != x)
            east[std::min(x, nx)][z] = false;
        else
            south[x][std::min(z, nz)] = false;
        seen[nx][nz] = true;
        stack.push_back({nx, nz});
    }
    // Extra openings so the maze has loops to run round.
    for (int i = 0; i < 14; ++i) east[next() % (kCells - 1)][next() % kCells] = false;
    const float h = 3.2f, t = 0.8f;
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z) {
            const float cx = -kHalf + (x + 0.5f) * kCell, cz = -kHalf + (z + 0.5f) * kCell;
            // The last column's east side is the rim's place, so it gets no hedge. The extra t of
            // length closes the corners where hedges meet.
            if (east[x][z] && x < kCells - 1)
                map.Block(cx + kCell / 2.f, cz, t, kCell + t, h, "hedge");
            if (south[x][z] && z < kCells - 1)
                map.Block(cx, cz + kCell / 2.f, kCell + t, t, h, "hedge");
        }
    // The stone rim stands a little above the hedges that run into it: no shared top face.
    const float rim = h + 0.3f;
    // These two run t longer to fill the corners that the other two leave.
    map.Block(0, -kHalf, kHalf * 2.f + t, t, rim, "stone");
    map.Block(0, kHalf, kHalf * 2.f + t, t, rim, "stone");
    map.Block(-kHalf, 0, t, kHalf * 2.f, rim, "stone");
    map.Block(kHalf, 0, t, kHalf * 2.f, rim, "stone");
    map.HumansZone({-kHalf + 10.f, 1, -kHalf + 10.f}, {12, 2, 12});
    map.NextbotsZone({kHalf - 10.f, 1, kHalf - 10.f}, {12, 2, 12});
    // 3.5 is half a cell, so both spawns stand at the centre of a corner cell.
    map.PlayerSpawn({-kHalf + 3.5f, 0.5f, -kHalf + 3.5f}, 45);
    map.NextbotSpawn({kHalf - 3.5f, 0.5f, kHalf - 3.5f}, 225);
}
